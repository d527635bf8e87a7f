// The page's entry points: plain C functions with strings in and out, called
// from the page's script through the module's ccall. Each answer stays
// valid until the next call; lumtar_size() gives its length in bytes (the
// plot and DXF files are bytes, not UTF-8).
#include <emscripten/emscripten.h>

#include <string>

#include "web/web_session.h"

namespace {

lumtar::web::Session& TheSession() {
  static lumtar::web::Session session;
  return session;
}

std::string& Answer() {
  static std::string answer;
  return answer;
}

const char* Give(std::string text) {
  Answer() = std::move(text);
  return Answer().c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int lumtar_size() {
  return static_cast<int>(Answer().size());
}

EMSCRIPTEN_KEEPALIVE const char* lumtar_form() {
  return Give(TheSession().Form());
}

EMSCRIPTEN_KEEPALIVE const char* lumtar_messages() {
  return Give(TheSession().MessagesJson());
}

EMSCRIPTEN_KEEPALIVE const char* lumtar_set_language(const char* language) {
  return Give(TheSession().SetLanguage(language));
}

EMSCRIPTEN_KEEPALIVE const char* lumtar_set_site(const char* latitude,
                                                 const char* longitude,
                                                 const char* zone_meridian,
                                                 const char* year) {
  return Give(TheSession().SetSite(latitude, longitude, zone_meridian, year));
}

EMSCRIPTEN_KEEPALIVE const char* lumtar_set_kind(int entry, int variant) {
  return Give(TheSession().SetKind(entry, variant));
}

EMSCRIPTEN_KEEPALIVE const char* lumtar_set_field(int id, const char* text) {
  return Give(TheSession().SetField(id, text));
}

EMSCRIPTEN_KEEPALIVE const char* lumtar_svg() {
  return Give(TheSession().Svg());
}

EMSCRIPTEN_KEEPALIVE const char* lumtar_file(const char* format) {
  return Give(TheSession().File(format));
}

EMSCRIPTEN_KEEPALIVE const char* lumtar_load_settings(const char* path) {
  return Give(TheSession().LoadSettings(path));
}

EMSCRIPTEN_KEEPALIVE const char* lumtar_verify() {
  return Give(TheSession().Verify());
}

}  // extern "C"
