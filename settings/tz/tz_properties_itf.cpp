/*
 * Builds the table that describes ITZProperties for dispatch: member names, dispatch identifiers
 * and the methods behind them.
 */
#include "settings/tz/tz_properties_itf.h"

namespace tzsettings {

const desc::Interface& ITZProperties::descriptor() {
  // A property's getter and setter share one identifier, so the 16 entries use 11: 1 to 5 for the
  // properties, 6 to 11 for the methods. The table is static like `d`, so it lives as long as the
  // description built from it.
  static constexpr desc::Method m[] = {
      desc::propget<&ITZProperties::get_Syugo>("Syugo", 1),
      desc::propput<&ITZProperties::put_Syugo>("Syugo", 1),
      desc::propget<&ITZProperties::get_Kansi>("Kansi", 2),
      desc::propput<&ITZProperties::put_Kansi>("Kansi", 2),
      desc::propget<&ITZProperties::get_Ukemi>("Ukemi", 3),
      desc::propput<&ITZProperties::put_Ukemi>("Ukemi", 3),
      desc::propget<&ITZProperties::get_SD1Path>("SD1Path", 4),
      desc::propput<&ITZProperties::put_SD1Path>("SD1Path", 4),
      desc::propget<&ITZProperties::get_SD2Path>("SD2Path", 5),
      desc::propput<&ITZProperties::put_SD2Path>("SD2Path", 5),
      desc::method<&ITZProperties::LoadTransProperties>("LoadTransProperties", 6),
      desc::method<&ITZProperties::SaveTransProperties>("SaveTransProperties", 7),
      desc::method<&ITZProperties::LoadDictProperties>("LoadDictProperties", 8),
      desc::method<&ITZProperties::SaveDictProperties>("SaveDictProperties", 9),
      desc::method<&ITZProperties::LoadProperties>("LoadProperties", 10),
      desc::method<&ITZProperties::SaveProperties>("SaveProperties", 11),
  };
  static const desc::Interface d{iid, "ITZProperties", &desc::dispatchBase(), m};
  return d;
}

}  // namespace tzsettings
