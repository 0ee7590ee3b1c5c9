#include "portal/portal_encoding.h"

#include "core/universe.h"

namespace kombira::portal {

namespace {

// The portal decodes with the same table, so these strings never change. Drawn once from the
// characters 33..126 without "&", "=" and "%" (they would split the form fields) and without
// "+" (a form-encoded body turns it into a blank on the portal's side).
constexpr std::array<std::string_view, kPortalAlphabetCount> kAlphabets = {
    "Y>|fWpTXKRZ{MnL;8c5exi7V(IqzlP/h?a)E:4~.bsDr-OU}jm#<FHk3N0_tguA,dQ2o1w`'!G]^y9vJ\"",
    "!nRdY-O)E>F:m{TIycUC|.BP(*oQei\"At<J}LhH9qr4zk`Sp~WbZ$^?wsg0u;_78XlfV2N,D5j@36K1xM",
    "S^H:t8/L2(b}g7jAJ_uqDd?GE<4Vc*yKR\\f-m`3>T$XNvs{UPenMx,Bklhwi[Yr~I5'aFZo!\"6C0#@p|z",
    "[J(G^Iy{Z>7E\"dQ/Wc<ukxD#sg:am`*j~f1r3!LMH}U_|e9.)XPR\\YqK26BCl?VN08bz]vp4tAnS,Tw5'",
    "Y7u-dzr.k0]5FK9oIgC!h)mn:e\"b,4|x$;\\^1~qRps`jJ[8w{ZBUav?<lX_ytT}>/NSOViH#PWf2Q63D*",
    "P.x#|(2mNMcy$!O`XTY8F9q7G0alg]<bWh*J[ZKVoIAUr4jE}1uQC'?;@fn,d/B3_S{zD-kR>\\iL~wv)\"",
    "iYfGMv,gW3Z|)#4md/P;<p\\-05Lw8\"JrQ}>K1!]esbua_2:Rx{'yXjo(E^F9?TIh~HnOqV$tN`k[CB@6D",
    "LW>BawOr$/u`YUp7;M{D^5,lI6i0[9nE#]3GXN\\x?QV-JCZ)gTm8ho(d<@*s|c4FzP1fK~q.j_:t}2!'b",
    "sp2-K:fn*mQd.EOvuMg9W4$jF3[`]NcG}Xi1S7hD_rxqLAklB\"5yP/V(\\wT!e~?>6tz'IY){@R,a#C0<^",
    "~$tGoQp})iuw,Wjz/Nn@5kUX\"Eg:'rP8Z|-d\\JB0!LO[l26.cVF4M#b>f^S`C]79m*I?HK;Dys_Ahx3TR",
};

constexpr bool AlphabetsWellFormed() {
  for (std::string_view alphabet : kAlphabets) {
    if (alphabet.size() != kPortalAlphabetLength) return false;
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
      const char c = alphabet[i];
      if (c < 33 || c > 126 || c == '&' || c == '=' || c == '%' || c == '+') return false;
      for (std::size_t j = i + 1; j < alphabet.size(); ++j) {
        if (alphabet[j] == c) return false;
      }
    }
  }
  return true;
}
static_assert(AlphabetsWellFormed());

bool CellsInRange(const uint8_t* bet) {
  for (int j = 0; j < core::kNumbersPerBet; ++j) {
    if (bet[j] < 1 || bet[j] > core::kMaxNumber) return false;
  }
  for (int j = core::kNumbersPerBet; j < core::kCellsPerBet; ++j) {
    if (bet[j] < 1 || bet[j] > core::kMaxStar) return false;
  }
  return true;
}

}  // namespace

const std::array<std::string_view, kPortalAlphabetCount>& PortalAlphabets() { return kAlphabets; }

std::optional<std::string> EncodePortalBets(std::string_view game_id, int alphabet_index,
                                            const core::BetMatrix& reduced_system,
                                            int32_t bet_count, PortalCounter* counter) {
  if (game_id != kPortalGameId) return std::nullopt;
  if (alphabet_index < 0 || alphabet_index >= kPortalAlphabetCount) return std::nullopt;
  if (bet_count < 0 || bet_count > reduced_system.RowCount()) return std::nullopt;
  if (bet_count > 0 && reduced_system.CellCount() != core::kCellsPerBet) return std::nullopt;

  const std::string_view alphabet = kAlphabets[static_cast<std::size_t>(alphabet_index)];
  if (counter != nullptr) counter->ShowCounter(true);
  std::string encoded;
  // Reserved once, so appending never moves the long text.
  if (bet_count > 0) {
    encoded.reserve(static_cast<std::size_t>(bet_count) *
                    (core::kCellsPerBet + kPortalBetSeparator.size()));
  }
  bool valid = true;
  for (int32_t bet = 1; bet <= bet_count; ++bet) {
    const uint8_t* cells = reduced_system.Row(bet);
    if (!CellsInRange(cells)) {
      valid = false;
      break;
    }
    if (bet > 1) encoded += kPortalBetSeparator;
    for (int j = 0; j < core::kCellsPerBet; ++j) encoded += alphabet[cells[j] - 1];
    if (counter != nullptr && bet % kPortalCounterStep == 0) counter->SetCounter(bet);
  }
  if (counter != nullptr) {
    if (valid) counter->SetCounter(bet_count);
    counter->ShowCounter(false);
  }
  if (!valid) return std::nullopt;
  return encoded;
}

PortalCheck DrawPortalCheck(core::RandomGenerator& random) {
  PortalCheck check;
  check.digits.reserve(10);
  for (int i = 0; i < 5; ++i) check.digits += static_cast<char>('0' + random.NextIndex(9));
  std::string tail;
  for (int i = 0; i < 4; ++i) tail += static_cast<char>('0' + random.NextIndex(9));
  check.alphabet_index = random.NextIndex(kPortalAlphabetCount) - 1;
  check.digits += static_cast<char>('0' + check.alphabet_index);
  check.digits += tail;
  return check;
}

std::string BuildPortalPostBody(std::string_view game_id, const PortalCheck& check,
                                int32_t bet_count, std::string_view encoded_bets) {
  std::string body;
  body.reserve(encoded_bets.size() + 96);
  body += "juego=";
  body += game_id;
  body += "&origen=";
  body += kPortalOrigin;
  body += "&check=";
  body += check.digits;
  body += "&check2=";
  body += std::to_string(bet_count);
  body += "&version=";
  body += kPortalVersion;
  body += "&apuestas=";
  body += encoded_bets;
  return body;
}

}  // namespace kombira::portal
