// A thread that is older than the library gets a context, and ends after the library was closed.
#include <dlfcn.h>

#include <cstdlib>
#include <future>
#include <thread>

int main(int, char** argv) {
  std::promise<int (*)()> loaded;
  std::promise<int> status;
  std::promise<void> closed;
  std::thread user([&] {
    status.set_value(loaded.get_future().get()());
    closed.get_future().wait();
  });

  void* library = dlopen(argv[1], RTLD_NOW);
  if (!library) std::abort();
  loaded.set_value(reinterpret_cast<int (*)()>(dlsym(library, "vekGetErrStatus")));
  const int result = status.get_future().get();
  dlclose(library);
  closed.set_value();
  user.join();
  return result;
}
