#include "files/archive_reader.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

#include "core/message_catalog.h"
#include "files/text_encoding.h"
#include "platform/display_locale.h"
#include "platform/input_guard.h"

namespace kombira::files {

using core::Tr;

namespace {

struct ArchiveFree {
  void operator()(archive* reader) const { archive_read_free(reader); }
};

std::string LowerAscii(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool EndsWith(const std::string& text, std::string_view tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Archives and compressed files, by name or by their first bytes: an archive inside an archive
// could multiply what the limits allow, so none is opened.
bool IsArchiveName(const std::string& lower_name) {
  static constexpr std::array<std::string_view, 12> kExtensions = {
      ".zip", ".gz", ".tgz", ".bz2", ".xz", ".zst", ".7z", ".rar", ".tar", ".lz", ".lzma", ".z"};
  return std::any_of(kExtensions.begin(), kExtensions.end(),
                     [&](std::string_view tail) { return EndsWith(lower_name, tail); });
}

bool IsArchiveData(std::string_view bytes) {
  static constexpr std::array<std::string_view, 7> kMagic = {
      std::string_view("PK\x03\x04", 4),
      std::string_view("\x1F\x8B", 2),
      std::string_view("BZh", 3),
      std::string_view("\xFD"
                       "7zXZ",
                       5),
      std::string_view("7z\xBC\xAF", 4),
      std::string_view("Rar!", 4),
      std::string_view("\x28\xB5\x2F\xFD", 4)};
  return std::any_of(kMagic.begin(), kMagic.end(), [&](std::string_view magic) {
    return bytes.substr(0, magic.size()) == magic;
  });
}

// Files a Mac adds beside the real ones ("__MACOSX/", "._name"): not data.
bool IsMacExtra(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  return name.rfind("__MACOSX/", 0) == 0 || base.rfind("._", 0) == 0;
}

std::string EntryName(archive_entry* entry) {
  const char* utf8 = archive_entry_pathname_utf8(entry);
  const char* raw = utf8 != nullptr ? utf8 : archive_entry_pathname(entry);
  if (raw == nullptr) return "?";
  std::string storage;
  return std::string(TextAsUtf8(raw, storage));
}

std::string LibraryError(archive* reader, core::UiLanguage language) {
  const char* text = archive_error_string(reader);
  return Tr(language, "no se puede leer el archivo comprimido", "the archive cannot be read") +
         (text != nullptr ? std::string(" (") + text + ")" : std::string());
}

}  // namespace

bool LooksLikeZip(std::string_view bytes) {
  return bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4) ||
         bytes.substr(0, 4) == std::string_view("PK\x05\x06", 4);
}

bool ReadZipFiles(std::string_view archive_bytes, const std::string& name,
                  const std::string& extension, const ArchiveLimits& limits,
                  core::UiLanguage language,
                  const std::function<void(const std::string&, std::string_view)>& take,
                  std::string& reason) {
  const QLocale locale = platform::DisplayLocale(language);
  const auto refuse = [&](const std::string& why) {
    reason = platform::FileReason(name, why);
    return false;
  };
  std::unique_ptr<archive, ArchiveFree> reader(archive_read_new());
  if (!reader) return refuse(core::OutOfMemoryText(language));
  archive_read_support_format_zip(reader.get());
  if (archive_read_open_memory(reader.get(), archive_bytes.data(), archive_bytes.size()) !=
      ARCHIVE_OK) {
    return refuse(LibraryError(reader.get(), language));
  }
  const int64_t ratio_bound = std::max(
      limits.ratio_free_bytes, limits.max_ratio * static_cast<int64_t>(archive_bytes.size()));
  const std::string lower_extension = LowerAscii(extension);
  const auto nested = [&](const std::string& entry_name) {
    return refuse(entry_name + Tr(language,
                                  " es otro archivo comprimido: no se abren archivos dentro de "
                                  "otros",
                                  " is another archive: archives inside archives are not opened"));
  };
  int entries = 0;
  int files_taken = 0;
  int64_t total = 0;
  std::string contents;
  std::array<char, 64 * 1024> chunk{};
  archive_entry* entry = nullptr;
  int status = ARCHIVE_OK;
  while ((status = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK ||
         status == ARCHIVE_WARN) {
    if (++entries > limits.max_entries) {
      return refuse(Tr(language, "el archivo comprimido tiene demasiados ficheros (más de ",
                       "the archive holds too many files (more than ") +
                    platform::FormatCount(limits.max_entries, locale) + ")");
    }
    const std::string entry_name = EntryName(entry);
    const std::string lower_name = LowerAscii(entry_name);
    if (archive_entry_filetype(entry) != AE_IFREG || IsMacExtra(entry_name)) continue;
    if (IsArchiveName(lower_name)) {
      return nested(entry_name);
    }
    if (!EndsWith(lower_name, lower_extension)) continue;
    const auto too_large = [&] {
      return refuse(
          entry_name +
          Tr(language, ": es demasiado grande (más de ", ": it is too large (more than ") +
          platform::FormatCount(limits.max_entry_bytes, locale) +
          Tr(language, " bytes descomprimido)", " bytes expanded)"));
    };
    if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > limits.max_entry_bytes) {
      return too_large();
    }
    contents.clear();
    la_ssize_t got = 0;
    while ((got = archive_read_data(reader.get(), chunk.data(), chunk.size())) > 0) {
      total += got;
      if (static_cast<int64_t>(contents.size()) + got > limits.max_entry_bytes) return too_large();
      if (total > limits.max_total_bytes) {
        return refuse(Tr(language, "el archivo comprimido se expande a más de ",
                         "the archive expands to more than ") +
                      platform::FormatCount(limits.max_total_bytes, locale) + " bytes");
      }
      if (total > ratio_bound) {
        return refuse(Tr(language, "el archivo comprimido se expande más de ",
                         "the archive expands more than ") +
                      platform::FormatCount(limits.max_ratio, locale) +
                      Tr(language,
                         " veces su tamaño: no se abre (podría ser una bomba de descompresión)",
                         " times its size: not opened (it may be a decompression bomb)"));
      }
      contents.append(chunk.data(), static_cast<std::size_t>(got));
    }
    if (got < 0) return refuse(entry_name + ": " + LibraryError(reader.get(), language));
    if (IsArchiveData(contents)) {
      return nested(entry_name);
    }
    ++files_taken;
    take(entry_name, contents);
  }
  if (status != ARCHIVE_EOF) return refuse(LibraryError(reader.get(), language));
  if (files_taken == 0) {
    return refuse(
        Tr(language, "el archivo comprimido no contiene ningún fichero ", "the archive holds no ") +
        extension + Tr(language, "", " file"));
  }
  return true;
}

}  // namespace kombira::files
