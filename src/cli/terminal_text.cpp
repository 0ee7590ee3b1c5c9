#include "cli/terminal_text.h"

#include <QLocale>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string_view>

#include "core/message_catalog.h"
#include "files/reports.h"
#include "filters/filter_texts.h"
#include "platform/display_locale.h"
#include "platform/input_guard.h"
#include "workflow/combination.h"

namespace kombira::cli {

namespace {

using core::Tr;

// Grouped in code: Qt's Spanish locale leaves the first group of large numbers ungrouped.
std::string FormatPrice(const QLocale& locale, double value) {
  return files::FormatAmount(value, locale) + " Euros";
}

}  // namespace

std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
  std::string out;
  out.reserve(text.size());
  size_t start = 0;
  for (size_t at; (at = text.find(from, start)) != std::string::npos; start = at + from.size()) {
    out.append(text, start, at - start);
    out.append(to);
  }
  out.append(text, start, std::string::npos);
  return out;
}

namespace {

// The length of the valid UTF-8 sequence at `at`, or 0. Overlong forms, surrogates and values
// above U+10FFFF are not valid.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  uint32_t value = 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07u;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte(at + i) & 0x3Fu);
  }
  const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return 0;
  return length;
}

}  // namespace

std::string ForTerminal(const std::string& text) {
  const std::string lines = ReplaceAll(text, "\r\n", "\n");
  // Text from files may hold bytes that would garble the terminal or drive it (escape
  // sequences, C1 controls): each such byte or character is shown as "?".
  std::string out;
  out.reserve(lines.size());
  for (std::size_t at = 0; at < lines.size();) {
    const std::size_t length = Utf8SequenceAt(lines, at);
    const auto lead = static_cast<unsigned char>(lines[at]);
    const bool control =
        length == 1 && (lead < 0x20 || lead == 0x7F) && lead != '\n' && lead != '\t';
    const bool c1 = length == 2 && lead == 0xC2 && static_cast<unsigned char>(lines[at + 1]) < 0xA0;
    if (length == 0 || control || c1) {
      out.push_back('?');
      at += length == 0 ? 1 : length;
    } else {
      out.append(lines, at, length);
      at += length;
    }
  }
  return out;
}

bool FinishStandardOutput(core::UiLanguage language) {
  // A long text may already have failed in an earlier write, whose errno still holds the
  // reason; otherwise the failing write is in one of the flushes below.
  const bool failed_before = !std::cout.good() || std::ferror(stdout);
  const int earlier_errno = errno;
  errno = 0;
  std::cout.flush();
  const bool flushed = std::fflush(stdout) == 0;
  const int saved_errno = failed_before && earlier_errno != 0 ? earlier_errno : errno;
  if (flushed && !std::ferror(stdout) && std::cout.good()) return true;
  std::cerr << "kombiramax-cli: "
            << Tr(language, "no se pudo escribir en la salida estándar (",
                  "could not write to standard output (")
            << platform::ErrnoReason(saved_errno, language) << ")\n";
  return false;
}

void AppendBlock(std::string& out, const std::string& block) {
  out.push_back('\n');
  out.append(ForTerminal(block));
  if (!block.empty() && block.back() != '\n') out.push_back('\n');
}

std::string BetLine(const core::BetMatrix& bets, int32_t row) {
  char text[32];
  const uint8_t* cells = bets.Row(row);
  std::snprintf(text, sizeof text, "%02d %02d %02d %02d %02d %02d %02d", cells[0], cells[1],
                cells[2], cells[3], cells[4], cells[5], cells[6]);
  return text;
}

void PrintCountsPanel(const workflow::WorkingState& state, const QLocale& locale) {
  const core::UiLanguage lang = state.ui_language;
  const auto& c = state.counts;
  std::printf("%s\n\n", workflow::CombinationCaption(state).c_str());
  std::printf("%-26s %12s %10s %12s   %s\n", "", Tr(lang, "Apuestas", "Tickets"),
              Tr(lang, "Estrellas", "Stars"), "Total", Tr(lang, "Precio", "Price"));
  const struct {
    const char* label;
    int32_t count;
    int32_t total;
  } rows[] = {
      {Tr(lang, "Apu. Iniciales :", "Tickets .......:"), c.initial_bets, c.total_initial},
      {Tr(lang, "Apu.condicionadas :", "Filtered tickets .......:"), c.filtered_bets,
       c.total_filtered},
      {Tr(lang, "Apu. reducidas :", "Covered tickets ...:"), c.reduced_bets, c.total_reduced},
  };
  for (const auto& row : rows) {
    // printf pads by bytes, so labels are padded by hand.
    std::string label = row.label;
    label.resize(26, ' ');
    std::printf("%s %12s %10s %12s   %s\n", label.c_str(),
                platform::FormatCount(row.count, locale).c_str(),
                ("x " + platform::FormatCount(c.star_factor, locale)).c_str(),
                platform::FormatCount(row.total, locale).c_str(),
                FormatPrice(locale, row.total * state.bet_price).c_str());
  }
  bool any_filter = false;
  for (int f = 1; f <= 12; ++f) {
    if (!state.filters.IsActive(f)) continue;
    if (!any_filter) {
      std::printf("\n%s\n",
                  Tr(lang, "Apuestas eliminadas por filtro:", "Tickets removed by filter:"));
    }
    any_filter = true;
    std::string name = ReplaceAll(filters::FilterName(f, lang), "&&", "&");
    name.resize(26, ' ');
    std::printf("  %s %12s\n", name.c_str(),
                platform::FormatCount(state.eliminated_by_filter[f - 1], locale).c_str());
  }
  if (state.reduction.reduction_type != reduction::kTypeKeepFirst) {
    std::printf("\n%s %d", Tr(lang, "Ciclos completados:", "Completed cycles:"),
                static_cast<int>(state.completed_cycles));
    if (state.best_cycle > 0) {
      std::printf(Tr(lang, " (resultado obtenido en el ciclo %d)", " (result from cycle %d)"),
                  static_cast<int>(state.best_cycle));
    }
    std::printf("\n");
  }
}

bool ReportFileResult(const files::FileResult& result) {
  if (!result.message.empty()) std::cerr << ForTerminal(result.message) << '\n';
  return result.ok;
}

}  // namespace kombira::cli
