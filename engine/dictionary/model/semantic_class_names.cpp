// The semantic class vocabulary: 445 names; a name's class number is its position.
#include "engine/dictionary/model/semantic_frame.h"

#include <array>

namespace ej {
namespace {

// Order is the data here: a slot stores a class by its position in this list, so inserting,
// removing or swapping a name changes what stored codes mean, and kDospeakClass (9) and
// kHumanClass (12) must keep matching "dospeak" and "human". Position 0 is no usable class because
// a 0 code ends a slot's list. Names made of digits are plain names too: "1" stands at 53, "0" at
// 54 and "10" at 60. The array has a fixed size, so a surplus name fails to compile, while a
// shortfall would leave empty views at the end.
constexpr std::array<std::string_view, kSemanticClassCount> kNames = {
    "<<BAD>>", "all", "any", "asf_color", "asf_stative", "book", "book_like", "compu_term",
    "coord_any", "dospeak", "duration", "feeling", "human", "measure", "monthname", "nonhuman",
    "partitive", "personname", "place", "product", "reflex", "seasonname", "vsf_emotion",
    "vsf_nonagent", "vsf_nonemotion", "wkdayname", "yearname", "stick_like", "paper_like",
    "govprogram", "stative", "vsf_agent", "vsf_dynamic", "vsf_comego", "vsf_stative", "vsf_psych",
    "asf_denominal", "asf_size", "asf_core", "asf_dynamic", "asf_evaluative", "asf_obligation",
    "asf_nongradable", "asf_gradable", "asf_inherent", "asf_precentral", "asf_noninherent",
    "asf_participle", "asf_predicate", "asf_provenance", "personal_pron3nonhuman", "personal_prn",
    "personal_pron123human", "1", "0", "2", "delete", "change", "skip", "it", "10", "60",
    "entity", "3", "20", "inanimate", "4", "100", "80", "body_part", "5", "eyebrow", "forehead",
    "30", "artifact", "120", "apparatus", "mental_object", "7", "6", "printmedia", "organization",
    "160", "book_part", "250", "chaptname", "building", "180", "factory", "institution", "240",
    "airport", "golfcourse", "theater", "university", "shop", "business", "building_part",
    "building_material", "substance", "cloth", "clothing", "300", "hat_like", "glasses_like",
    "glove_like", "shoe_like", "skirt_like", "trousers_like", "belt_like", "dress_like",
    "tie_like", "earring_like", "necklace_like", "ring_like", "bag_like", "perfume_like",
    "beard_like", "smile_like", "190", "other_cloth", "clothing_part", "collection", "container",
    "covering", "creation", "device", "document", "law", "fixture", "furniture", "game",
    "activity", "graphics", "communication", "instrument", "jewelry", "load", "machine", "mark",
    "opening", "ornament", "paper", "passage", "roadsystem", "system", "waterway", "geol_form",
    "possession", "money", "price", "award", "investfund", "acaddegree", "relic", "stick",
    "structure", "200", "bridge", "dam", "monument", "tool", "toy", "utensil", "vehicle",
    "aircraft", "car", "train", "boat", "vehicle_part", "aircraft_part", "car_part", "boat_part",
    "weapon", "nonhumanwhat", "plant", "action", "state", "property", "260", "food", "number",
    "bread", "cake", "cereal", "cheese", "condiment", "cookie", "dairy", "doughnut", "drink",
    "liquid", "cup_like", "eggs", "meat", "nuts", "pancake", "pasta", "pastry", "poultry",
    "pudding", "salad", "sandwich", "shellfish", "soup", "stew", "sweets", "70", "chemical",
    "drug", "gas", "oil", "oiltype", "poison", "solid", "metal", "mineral", "wood", "40", "area",
    "room", "street", "town", "district", "cityfeature", "townname", "nation", "nationname",
    "continent", "mine", "natlpark", "province", "region", "territory", "50", "natural_object",
    "cloud", "constellation", "cosmos", "elem_particle", "island", "canyon", "cave",
    "coastfeature", "desert", "fault", "lake", "mountain", "ocean", "oceanregion", "pole",
    "river", "riverfeature", "sea", "seafeature", "plains", "planet", "rock", "animate", "animal",
    "animal_group", "human_group", "8", "220", "airline", "artgroup", "churchorg", "govdept",
    "internatlorg", "laborunion", "mediaservice", "militaryunit", "party", "sportleague",
    "transport", "proper_name", "people_group", "sportteam", "kinship_group", "racial_group",
    "god", "epithet", "99", "artist", "doer", "150", "child", "dweller", "nationality", "kin",
    "mythical", "officer", "bustitle", "govtitle", "militaryrank", "nobletitle", "religtitle",
    "sporttitle", "univtitle", "partytitle", "doctor", "patient", "philosopher", "scientist",
    "speaker", "thinker", "worker", "writer", "member", "personnameone", "personnameini",
    "reciprocal", "saint", "personal_pron1", "personal_pron2", "personal_pron3human", "mammal",
    "cat", "cattle", "dog", "elephant", "fox", "goat", "hoofed", "horse", "primate", "rabbit",
    "sheep", "swine", "whale", "wolf", "non_mammal", "amphibian", "bird", "fish", "fowl",
    "insect", "serpent", "organism", "flower", "fruit", "tree", "vegetable", "plant_part",
    "abstract", "act", "crime", "project", "behavior", "attribute", "event", "human_event",
    "nat_event", "social_event", "historyera", "time", "sportevent", "nat_phenom", "policy",
    "practice", "process", "index", "service", "treatment", "color", "shape", "rating",
    "cognition", "art", "style", "cog_process", "info", "data_processing", "knowledge",
    "mental_faculty", "attitude", "belief", "idea", "philosophy", "principle", "software",
    "science", "sensation", "smell", "sound", "taste", "touch", "vision", "study", "broadcast",
    "account", "language", "linear", "ling_term", "ling_unit", "meaning", "music", "song", "play",
    "dramatitle", "poetry", "signal", "statement", "poll", "talk", "writing", "written_symbol",
    "identifier", "metaphor", "quantity", "relation", "kinship", "location", "math_term",
    "motive", "relationship", "disease", "mental_disease", "holiday", "90", "char",
    "abstractplus", "allcapword", "possessive_noun", "gerund", "miss_animate", "miss_inanimate",
    "miss_abstract", "more", "financing", "cap_number", "inter_address", "idiom", "idiom1",
    "idiom2", "idiom3", "idiom4", "idiom4way", "idiom5", "idiom9", "idiom10", "500", "idiom6",
    "idiom7", "idiom11",
};

}  // namespace

// Takes a plain position, not a signed slot code: an excluded class is stored negated, so a caller
// holding -12 must drop the sign to get "human", as -12 itself yields an empty view. The view
// points at a string literal and stays valid for the whole run.
std::string_view SemanticClassName(int number)
{
    // The sign is tested first, so the cast to an unsigned type is made only for values it keeps
    // unchanged. With 445 names, 444 is the highest number accepted and 445 is refused.
    if (number < 0 || static_cast<std::size_t>(number) >= kNames.size()) {
        return {};
    }
    return kNames[static_cast<std::size_t>(number)];
}

// Inverse of SemanticClassName by linear search, at most 445 comparisons a call.
// SemanticFrame::Parse pays this for each class word it reads, so a frame needed often is better
// parsed once and kept, as ArtifactNounFrame does.
int SemanticClassNumber(std::string_view name)
{
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        // The match takes in case and full length, so "Human" and "hum" both miss. A sign is not
        // stripped here; AddClass removes "+" or "-" before it asks. Were a name listed twice, the
        // lower position would win.
        if (kNames[i] == name) {
            return static_cast<int>(i);
        }
    }
    // Failure is -1 and not 0, because 0 is a possible result: the placeholder at the front is
    // matched like the other names. Callers must therefore test for a negative number before they
    // use or negate the result.
    return -1;
}

}  // namespace ej
