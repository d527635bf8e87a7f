// The fuzz targets without libFuzzer: each file named on the command line
// (or each file of a named folder) is fed once to the target's entry
// point. The normal build compiles every target this way and its tests
// replay the seed corpora, so a target that no longer compiles, or an
// input once found and kept in the corpus that crashes again, shows in
// `make test` and not only in the long fuzz runs.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size);

namespace {

int Replay(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", file.string().c_str());
    return 1;
  }
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                         bytes.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int failures = 0, inputs = 0;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path given(argv[i]);
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(given)) {
      for (const auto& entry : std::filesystem::directory_iterator(given))
        if (entry.is_regular_file()) files.push_back(entry.path());
    } else {
      files.push_back(given);
    }
    for (const auto& f : files) {
      failures += Replay(f);
      ++inputs;
    }
  }
  std::printf("%d inputs replayed\n", inputs);
  // A folder without inputs would make the test pass on nothing.
  return failures == 0 && inputs > 0 ? 0 : 1;
}
