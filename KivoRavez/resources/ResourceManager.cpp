/*
 * Turns XML manifests into resource records and owns those records until the manager is destroyed.
 * ParseResourcesFile opens the file and checks the root tag, DoParseResources walks its sections,
 * and ParseResources passes each element to the parser for its tag, which enters a record in the
 * map for its type and in the current group's list. Parsing loads no resource; it fills the fields
 * that the loading half reads later. The steps share the open reader, the current group, the first
 * recorded failure and the two prefixes, which stay in force across sections and manifests until
 * another SetDefaults replaces them.
 */
#include "KivoRavez/resources/ResourceManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/sound/MusicManager.h"
#include "KivoRavez/sound/SoundManager.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "KivoRavez/xml/XMLParser.h"
#include "halvex/core/MPTK.h"
#include "halvex/util/MUtf8.h"

namespace Kivo {

// These sets name the attributes each element may carry, in exact case. CheckResourceAttributes
// refuses all others, so a new attribute has to be added here before a parser can see it.
const std::set<KivoString> ResourceManager::MODIFIERS_SETDEFAULTS = {L"path", L"idprefix"};
const std::set<KivoString> ResourceManager::MODIFIERS_IMAGE = {
    L"id",         L"path",      L"nopurge",      L"noalpha",  L"alphaimage", L"variant",
    L"alphagrid",  L"noblend",   L"wrapmode",     L"rows",     L"cols",       L"total",
    L"anim",       L"framedelay", L"begindelay",  L"enddelay", L"perframedelay", L"framemap",
    L"colorize",   L"rotation",  L"mirrorx",      L"mirrory",  L"hue",        L"scalex",
    L"scaley",     L"alias"};
const std::set<KivoString> ResourceManager::MODIFIERS_FONT = {L"id", L"path", L"variant", L"size",
                                                              L"alias"};
const std::set<KivoString> ResourceManager::MODIFIERS_SOUND = {L"id", L"path", L"volume", L"alias"};
const std::set<KivoString> ResourceManager::MODIFIERS_MUSIC = {L"id", L"path", L"volume",
                                                               L"forceload", L"alias"};
// A Movie element has its attributes checked against this set but produces no record.
const std::set<KivoString> ResourceManager::MODIFIERS_MOVIE = {L"id", L"path", L"preload",
                                                               L"alias"};

namespace {

const KivoString kFail = L"Kivo::ResourceManager::";

// Base 10 from the start: blanks, a sign, digits up to the first other
// character; 0 without digits; beyond 32 bits, the nearer end.
int ReadInt(const KivoString& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Capping at every digit keeps the 64-bit value from overflowing, however long the text. The
    // cap is one above INT_MAX so that "-2147483648" still comes out exact, while "2147483648" is
    // cut to INT_MAX at the end.
    if (value > int64_t(INT_MAX) + 1) value = int64_t(INT_MAX) + 1;
  }
  if (negative) value = -value;
  return static_cast<int>(std::min<int64_t>(std::max<int64_t>(value, INT_MIN), INT_MAX));
}

// The pointer leads into the element's own map, so it must not be used after the element is
// refilled or gone.
const KivoString* Attribute(const XMLElement& e, const wchar_t* name) {
  auto it = e.mAttributeMap.find(name);
  return it == e.mAttributeMap.end() ? nullptr : &it->second;
}

bool Has(const XMLElement& e, const wchar_t* name) { return Attribute(e, name) != nullptr; }

// "volume": 100 when absent; false outside 0..100.
bool ReadVolume(const XMLElement& e, int& volume) {
  const KivoString* v = Attribute(e, L"volume");
  // Text without digits reads as 0 and is within range; "150" is stored as well, but the answer is
  // false.
  volume = v ? ReadInt(*v) : 100;
  return volume >= 0 && volume <= 100;
}

KivoString RemoveTrailingSeparator(const KivoString& path) {
  // Takes off one separator at most: "images//" becomes "images/".
  if (!path.empty() && (path.back() == L'/' || path.back() == L'\\'))
    return path.substr(0, path.size() - 1);
  return path;
}

}  // namespace

void ResourceManager::SoundRes::DeleteResource() {
  if (mSoundId < 0) return;
  if (gKivoAppBase && gKivoAppBase->GetSoundManager())
    gKivoAppBase->GetSoundManager()->ReleaseSample(mSoundId);
  // The id is reset even when no sound manager is left to release it, so a second call does
  // nothing.
  mSoundId = -1;
}

void ResourceManager::MusicRes::DeleteResource() {
  if (mStreamId < 0) return;
  if (gKivoAppBase && gKivoAppBase->GetMusicManager())
    gKivoAppBase->GetMusicManager()->ReleaseStream(mStreamId);
  mStreamId = -1;
}

ResourceManager::ResourceManager() = default;

ResourceManager::~ResourceManager() {
  for (ResMap* map : {&mImagesById, &mSoundsById, &mMusicById, &mFontsById}) {
    for (auto& entry : *map) {
      // Must come before the delete: destroying a sound or music record does not by itself give
      // its id back to the manager. The group lists hold the same pointers without owning them, so
      // records are freed through the maps alone.
      entry.second->DeleteResource();
      delete entry.second;
    }
    map->clear();
  }
  // ParseResourcesFile leaves this null when it returns, and deleting null does nothing.
  delete mManifestReader;
}

const ResourceManager::ResList* ResourceManager::GetGroup(const KivoString& group) const {
  // Uses find and not the index operator, so asking for an unknown group does not create it.
  auto it = mGroupLists.find(group);
  return it == mGroupLists.end() ? nullptr : &it->second;
}

bool ResourceManager::Fail(const KivoString& message) {
  if (mFailed) return false;
  mFailed = true;
  mErrorText = message;
  // The reader is set only while a manifest is being parsed, so failures during loading carry no
  // line number.
  if (mManifestReader && mManifestReader->GetCurrentLineNum() > 0)
    mErrorText += L" On Line " + StrFormat(L"%d", mManifestReader->GetCurrentLineNum());
  // Messages that begin with kFail reach the log through this test. Shorter ones such as "Failed
  // to load sound: " are kept in mErrorText and logged only if the word occurs in their path.
  if (mErrorText.find(L"ResourceManager") != KivoString::npos)
    MPTK::logMessage("%s", MUtf8::fromWide(mErrorText).c_str());
  return false;
}

bool ResourceManager::ParseResourcesFile(const KivoString& path) {
  std::unique_ptr<XMLParser> reader(new XMLParser);
  mManifestReader = reader.get();
  // Clears the member on every way out. Locals are destroyed in reverse order, so this happens
  // before the parser is freed, yet after Fail in a return statement has read the line number.
  struct Forget {
    XMLParser*& reader;
    ~Forget() { reader = nullptr; }
  } forget{mManifestReader};

  if (!reader->OpenFile(path))
    return Fail(kFail + L"ParseResourcesFile : ERROR : Resource file not found: " + path);
  XMLElement e;
  for (;;) {
    if (!reader->NextElement(&e))
      return Fail(kFail + L"ParseResourcesFile : ERROR : " + reader->GetErrorText());
    // Whatever precedes the first start tag is passed over.
    if (e.mKind == XMLElement::KindStart) break;
  }
  if (e.mValue != L"ResourceManifest")
    return Fail(kFail + L"ParseResourceFile : ERROR : Expecting ResourceManifest tag.");
  return DoParseResources();
}

bool ResourceManager::DoParseResources() {
  XMLElement e;
  while (mManifestReader->NextElement(&e)) {
    if (e.mKind == XMLElement::KindStart) {
      if (e.mValue != L"Resources")
        return Fail(kFail + L"DoParseResources : ERROR : Invalid Section '" + e.mValue + L"'.");
      const KivoString* id = Attribute(e, L"id");
      if (!id || id->empty()) return Fail(kFail + L"DoParseResources : ERROR : No id specified.");
      mCurResGroupName = *id;
      // Two sections with the same id share one list; the second adds its records after those of
      // the first.
      mCurResGroupItems = &mGroupLists[*id];
      if (!ParseResources()) break;
    } else if (e.mKind == XMLElement::KindText) {
      return Fail(kFail + L"DoParseResources : ERROR : Element Not Expected '" + e.mValue + L"'.");
    }
  }
  // NextElement answers false both at the end of the file and on an XML error, and HasFailed tells
  // them apart. If a parser has already recorded a failure, Fail keeps that one.
  if (mManifestReader->HasFailed())
    Fail(kFail + L"DoParseResources : ERROR : " + mManifestReader->GetErrorText());
  return !mFailed;
}

bool ResourceManager::ParseResources() {
  XMLElement e;
  for (;;) {
    // No message is recorded here; DoParseResources adds the reader's own text after the loop.
    if (!mManifestReader->NextElement(&e)) return false;
    if (e.mKind == XMLElement::KindText)
      return Fail(kFail + L"ParseResources : ERROR : Element Not Expected '" + e.mValue + L"'.");
    // This is the end tag of the section itself, because the end tag of each element inside it is
    // consumed at the bottom of the loop.
    if (e.mKind == XMLElement::KindEnd) return true;
    if (e.mKind != XMLElement::KindStart) continue;

    if (!CheckResourceAttributes(e)) return false;
    const KivoString& name = e.mValue;
    // Stays true for Movie, which has no parser and is accepted as it is.
    bool ok = true;
    if (name == L"Image")
      ok = ParseImageResource(e);
    else if (name == L"Sound")
      ok = ParseSoundResource(e);
    else if (name == L"Font")
      ok = ParseFontResource(e);
    else if (name == L"SetDefaults")
      ok = ParseSetDefaults(e);
    else if (name == L"Music")
      ok = ParseMusicResource(e);
    else if (name != L"Movie")
      return Fail(kFail + L"ParseResources : ERROR : Invalid Section '" + name + L"'.");
    if (!ok) return false;

    // Each of them is empty: its end tag comes next.
    XMLElement next;
    // Instructions between the start and end tag are tolerated; text or a nested element is an
    // error.
    do {
      if (!mManifestReader->NextElement(&next)) return false;
    } while (next.mKind == XMLElement::KindInstruction);
    if (next.mKind != XMLElement::KindEnd)
      return Fail(kFail + L"ParseResources : ERROR : Unexpected element found '" + next.mValue +
                  L"'.");
  }
}

bool ResourceManager::CheckResourceAttributes(XMLElement& e) {
  struct Kind {
    const wchar_t* element;
    const wchar_t* kind;
    const std::set<KivoString>* allowed;
  };
  static const Kind kinds[] = {
      {L"SetDefaults", L"SetDefaults", &MODIFIERS_SETDEFAULTS}, {L"Image", L"image", &MODIFIERS_IMAGE},
      {L"Font", L"font", &MODIFIERS_FONT},     {L"Sound", L"sound", &MODIFIERS_SOUND},
      {L"Music", L"music", &MODIFIERS_MUSIC},  {L"Movie", L"movie", &MODIFIERS_MOVIE}};
  // An element missing from the table passes without a check, and ParseResources then rejects its
  // name. A new element type needs an entry in both places.
  for (const Kind& k : kinds) {
    if (e.mValue != k.element) continue;
    for (const auto& attribute : e.mAttributeMap) {
      if (!k.allowed->count(attribute.first))
        return Fail(kFail + L"CheckResourceAttributes : ERROR : Unknown " + k.kind + L" modifier: '" +
                    attribute.first + L"'.");
    }
  }
  return true;
}

bool ResourceManager::ParseSetDefaults(XMLElement& e) {
  // Both "images" and "images/" become "images/". A later path replaces the earlier one and is not
  // appended: "a" followed by "b" gives "b/".
  if (const KivoString* path = Attribute(e, L"path")) mPathPrefix = RemoveTrailingSeparator(*path) + L"/";
  // No separator is put back here, so the prefix joins the id directly: "IMAGE_" and "LOGO" give
  // "IMAGE_LOGO".
  if (const KivoString* prefix = Attribute(e, L"idprefix")) mIdPrefix = RemoveTrailingSeparator(*prefix);
  return true;
}

bool ResourceManager::ParseCommonResource(XMLElement& e, BaseRes* record, ResMap& map) {
  const KivoString* path = Attribute(e, L"path");
  if (!path || path->empty()) return Fail(kFail + L"ParseCommonResource : ERROR : No path specified.");
  record->mProgramSupplied = *path == L"!program";
  // A path that starts with '!' is no place under the default folder, so it gets no prefix.
  // Reading the first character relies on the test for an empty path above.
  record->mPath = (*path)[0] == L'!' ? *path : mPathPrefix + *path;
  const KivoString* id = Attribute(e, L"id");
  record->mId = mIdPrefix + (id ? *id : GetFileName(record->mPath, true));
  record->mGroupName = mCurResGroupName;
  // emplace does not replace, so the first record with an id stays. Ownership turns on this line:
  // on false the caller still owns the record and deletes it, on true the map does.
  if (!map.emplace(record->mId, record).second)
    return Fail(kFail + L"ParseCommonResource : ERROR : Resource already defined.");
  // Done after the map has accepted the record; otherwise the list would keep a pointer to a
  // duplicate that the caller deletes.
  if (mCurResGroupItems) mCurResGroupItems->push_back(record);
  return true;
}

bool ResourceManager::ReadIntVector(const KivoString& text, std::vector<int>& out) {
  out.clear();
  size_t at = 0;
  for (;;) {
    // ReadInt stops at the comma, so each pass takes one number. An empty place counts as 0:
    // "10,,30" gives 10, 0, 30, and an empty text gives a single 0.
    out.push_back(ReadInt(text.substr(at)));
    const size_t comma = text.find(L',', at);
    if (comma == KivoString::npos) break;
    at = comma + 1;
  }
  return true;
}

bool ResourceManager::ParseImageResource(XMLElement& e) {
  ImageRes* r = new ImageRes;
  // Once this succeeds the map owns the record, which is why the failures further down return
  // without deleting it.
  if (!ParseCommonResource(e, r, mImagesById)) {
    delete r;
    return false;
  }
  const KivoString* v;
  if (Has(e, L"nopurge")) r->mDropPixelCopy = false;
  if (Has(e, L"noalpha")) r->mAutoAlpha = false;
  if (Has(e, L"noblend")) r->mNoBlend = true;
  if ((v = Attribute(e, L"wrapmode"))) {
    const KivoString mode = Lower(*v);
    if (mode == L"mirror")
      r->mWrapMode = 2;
    else if (mode == L"repeat")
      r->mWrapMode = 1;
    else
      return Fail(kFail + L"ParseImageResource : ERROR : Invalid wrap mode: '" + *v + L"'");
  }
  if ((v = Attribute(e, L"variant"))) r->mVariant = *v;
  if ((v = Attribute(e, L"alphaimage"))) {
    r->mAlphaImagePath = *v;
    // A mask named in the manifest takes the place of the automatic alpha lookup, here and for
    // "alphagrid".
    r->mAutoAlpha = false;
  }
  if ((v = Attribute(e, L"alphagrid"))) {
    r->mAlphaGridPath = *v;
    r->mAutoAlpha = false;
  }
  // The cel grid divides the picture: at least one row and column, and no
  // more cels than the grid holds.
  if ((v = Attribute(e, L"rows"))) r->mRows = std::max(ReadInt(*v), 1);
  if ((v = Attribute(e, L"cols"))) r->mCols = std::max(ReadInt(*v), 1);
  // Multiplied in 64 bits because two large values, such as 65536 by 65536, do not fit an int; the
  // result is cut to INT_MAX.
  const int grid = static_cast<int>(std::min<int64_t>(int64_t(r->mRows) * r->mCols, INT_MAX));
  r->mCelCount = grid;
  // In a grid of 3 by 4 a total of 10 is kept, 20 becomes 12 and 0 becomes 1.
  if ((v = Attribute(e, L"total"))) r->mCelCount = std::min(std::max(ReadInt(*v), 1), grid);

  int animType = 0;
  if ((v = Attribute(e, L"anim"))) {
    const KivoString anim = Lower(*v);
    if (anim == L"none")
      animType = 0;
    else if (anim == L"once")
      animType = 1;
    else if (anim == L"loop")
      animType = 3;
    else if (anim == L"pingpong")
      animType = 2;
    else
      return Fail(kFail + L"ParseImageResource : ERROR : Invalid animation type: '" + *v + L"'");
  }
  r->mAnimInfo.animType = animType;
  r->mAnimInfo.numCels = r->mCelCount;
  // Without an animation the delay and frame map attributes are accepted but not read.
  if (animType != 0) {
    int begin = 0, end = 0;
    if ((v = Attribute(e, L"framedelay"))) r->mAnimInfo.frameDelay = ReadInt(*v);
    if ((v = Attribute(e, L"begindelay"))) begin = ReadInt(*v);
    if ((v = Attribute(e, L"enddelay"))) end = ReadInt(*v);
    if ((v = Attribute(e, L"perframedelay"))) ReadIntVector(*v, r->mAnimInfo.perFrameDelay);
    if ((v = Attribute(e, L"framemap"))) ReadIntVector(*v, r->mAnimInfo.frameMap);
    // Comes last because it works from the cel count, the delays and the lists read above.
    r->mAnimInfo.Compute(r->mCelCount, begin, end);
  }
  if ((v = Attribute(e, L"colorize"))) {
    std::vector<int> c;
    ReadIntVector(*v, c);
    // All four numbers are required: "255,128,0" fails on the count. The range also keeps -1 free
    // as the mark for no colour.
    const bool inRange =
        c.size() == 4 && std::all_of(c.begin(), c.end(), [](int x) { return x >= 0 && x <= 255; });
    if (!inRange) return Fail(kFail + L"ParseImageResource : ERROR : Colorize color out of range.");
    r->mColorize = KivoColor(c[0], c[1], c[2], c[3]);
  }
  if ((v = Attribute(e, L"rotation"))) {
    const int degrees = ReadInt(*v);
    if (degrees != 90 && degrees != 180 && degrees != 270)
      return Fail(kFail + L"ParseImageResource : ERROR : Invalid rotation value.");
    r->mRotation = degrees;
  }
  // Presence alone counts here; the value is not read, so mirrorx="false" mirrors too.
  r->mMirrorX = Has(e, L"mirrorx");
  r->mMirrorY = Has(e, L"mirrory");
  if ((v = Attribute(e, L"hue"))) r->mHue = ReadInt(*v);
  // Kept as text, since a "px" value can be turned into a factor only when the size of the loaded
  // picture is known.
  if ((v = Attribute(e, L"scalex"))) r->mScaleXText = *v;
  if ((v = Attribute(e, L"scaley"))) r->mScaleYText = *v;
  return true;
}

bool ResourceManager::ParseSoundResource(XMLElement& e) {
  SoundRes* r = new SoundRes;
  if (!ParseCommonResource(e, r, mSoundsById)) {
    delete r;
    return false;
  }
  r->mSoundId = -1;
  if (!ReadVolume(e, r->mVolume))
    return Fail(kFail + L"ParseSoundResource : ERROR : Failed to load sound: " + r->mPath +
                L", modifier volume must be in range [MIN_VOLUME..MAX_VOLUME].");
  return true;
}

bool ResourceManager::ParseMusicResource(XMLElement& e) {
  MusicRes* r = new MusicRes;
  if (!ParseCommonResource(e, r, mMusicById)) {
    delete r;
    return false;
  }
  r->mStreamId = -1;
  if (!ReadVolume(e, r->mVolume))
    return Fail(kFail + L"ParseMusicResource : ERROR : Failed to load stream: " + r->mPath +
                L", modifier volume must be in range [MIN_VOLUME..MAX_VOLUME]");
  // Any value switches this on, even "0".
  r->mForceLoad = Has(e, L"forceload");
  return true;
}

bool ResourceManager::ParseFontResource(XMLElement& e) {
  FontRes* r = new FontRes;
  if (!ParseCommonResource(e, r, mFontsById)) {
    delete r;
    return false;
  }
  if (const KivoString* v = Attribute(e, L"variant")) r->mVariant = *v;
  const size_t dot = r->mPath.rfind(L'.');
  // The extension is lowered before the comparison, so "title.TTF" counts as TrueType. A path
  // without a dot has no extension and is handled like any other font type, where "size" is not
  // read.
  const KivoString extension = dot == KivoString::npos ? KivoString() : StringToLower(r->mPath.substr(dot));
  r->mTrueType = false;
  if (extension == L".ttf") {
    const KivoString* size = Attribute(e, L"size");
    if (!size) return Fail(kFail + L"ParseFontResource : ERROR : FreeType Font needs modifier 'size'.");
    // "12pt" reads as 12, while text without digits reads as 0 and is refused below.
    const int points = ReadInt(*size);
    if (points <= 0)
      return Fail(kFail + L"ParseFontResource : ERROR : Free Type Font modifier 'size' out of range.");
    r->mPointSize = points;
    r->mTrueType = true;
  }
  return true;
}

}  // namespace Kivo
