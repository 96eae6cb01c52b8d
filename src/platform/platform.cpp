// libkovrel_platform.so is assembled from the platform components; this
// file only anchors the target.
