// The module's shared library is assembled from the component libraries;
// this file only anchors the target. The export itself lives in entry/.
