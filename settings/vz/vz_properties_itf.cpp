/*
 * Describes the settings interface for automation callers as a static table that pairs member
 * functions with a published name and number. A getter and its setter share both, so Speed has two
 * entries under number 2. The numbers repeat those noted beside the declarations in the header,
 * and the two lists must be changed together.
 */
#include "settings/vz/vz_properties_itf.h"

namespace vzsettings {

const desc::Interface& IVZProperties::descriptor() {
  static constexpr desc::Method m[] = {
      desc::method<&IVZProperties::SetPreferences>("SetPreferences", 0),
      desc::propget<&IVZProperties::get_Politeness>("Politeness", 1),
      desc::propput<&IVZProperties::put_Politeness>("Politeness", 1),
      desc::propget<&IVZProperties::get_Speed>("Speed", 2),
      desc::propput<&IVZProperties::put_Speed>("Speed", 2),
      desc::propget<&IVZProperties::get_DictionariesArray>("DictionariesArray", 3),
      desc::propput<&IVZProperties::put_DictionariesArray>("DictionariesArray", 3),
      desc::propget<&IVZProperties::get_TechDicts>("TechDicts", 4),
      desc::propput<&IVZProperties::put_TechDicts>("TechDicts", 4),
      desc::propget<&IVZProperties::get_SystemDictionary>("SystemDictionary", 5),
      desc::propput<&IVZProperties::put_SystemDictionary>("SystemDictionary", 5),
      desc::propget<&IVZProperties::get_UserDictionary>("UserDictionary", 6),
      desc::propput<&IVZProperties::put_UserDictionary>("UserDictionary", 6),
  };
  // Both the table and the descriptor are static, so the returned reference stays valid after the
  // call and every caller gets the same descriptor.
  static const desc::Interface d{iid, "IVZProperties", &desc::dispatchBase(), m};
  return d;
}

}  // namespace vzsettings
