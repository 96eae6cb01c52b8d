// A library that loads but lacks every export the module looks up.
extern "C" __attribute__((visibility("default"))) int NenhumaFuncaoConhecida() {
    return 0;
}
