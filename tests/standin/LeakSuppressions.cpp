// OpenCASCADE's STEP reader registers its settings and editors once per process and keeps them
// to the end, which LeakSanitizer would report. Its libraries are built without frame pointers,
// so the allocations are traced by the slow unwinder to reach the frames named here.

extern "C" const char* __asan_default_options() {
  return "fast_unwind_on_malloc=0";
}

extern "C" const char* __lsan_default_suppressions() {
  return "leak:STEPControl_Controller::Init\n"
         "leak:STEPControl_Controller::STEPControl_Controller\n";
}
