/*
 * Describes the conversion interface as a table of method names and dispatch ids, linked to the
 * version interface it derives from. The table and the descriptor are statics, so the returned
 * reference stays valid for the life of the library.
 */
#include "codeconv/com/kanji_code_convert_itf.h"

namespace quorel_itf {

using namespace platform::com;

const desc::Interface& IKanjiCodeConvert::descriptor() {
  using I = IKanjiCodeConvert;
  // Entries follow the declaration order of the virtual methods. Late-bound clients use these
  // names and ids, so changing one breaks them.
  static constexpr desc::Method methods[] = {
      desc::method<&I::GetStringType>("GetStringType", 1),
      desc::method<&I::RequireBufferSize>("RequireBufferSize", 2),
      desc::method<&I::SetInputSize>("SetInputSize", 3),
      desc::method<&I::ToSjis>("ToSjis", 4),
      desc::method<&I::ToSjis2>("ToSjis2", 5),
      desc::method<&I::ToEuc>("ToEuc", 6),
      desc::method<&I::ToEuc2>("ToEuc2", 7),
      desc::method<&I::ToJis>("ToJis", 8),
      desc::method<&I::ToJis2>("ToJis2", 9),
      desc::method<&I::Kana1To2>("Kana1To2", 10),
      desc::method<&I::GetSjisCount>("GetSjisCount", 11),
      desc::method<&I::GetEucCount>("GetEucCount", 12),
      desc::method<&I::GetJisCount>("GetJisCount", 13),
      desc::method<&I::Initialize>("Initialize", 14),
      desc::method<&I::Terminate>("Terminate", 15),
  };
  // GetVersion is missing from the table because the base descriptor supplies it.
  static const desc::Interface d{iid, "IKanjiCodeConvert", &shell::version::IZorvVersion::descriptor(),
                                 methods};
  return d;
}

}  // namespace quorel_itf
