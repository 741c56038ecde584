// One class with a side for each platform: one definition, whichever is compiled.
namespace fixture {
#ifdef _WIN32
class Handle {
    void* handle;
};
#elif defined(__APPLE__)
class Handle {
    int port;
};
#else
class Handle {
    int fd;
};
#endif
} // namespace fixture
