namespace fixture {
namespace {

struct Helper {
    long n;
};

} // namespace
} // namespace fixture
