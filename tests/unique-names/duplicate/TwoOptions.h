// Two separate conditionals can both hold: two definitions of one class.
namespace fixture {
#ifdef WITH_SOUND
struct Option {
    int volume;
};
#endif
#ifdef WITH_PICTURE
struct Option {
    int width;
};
#endif
} // namespace fixture
