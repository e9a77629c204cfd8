// Resource manifests: XML files that declare the game's images, sounds,
// music and fonts under string ids, gathered in named groups. A group is
// loaded on request (images with their pixel treatments), and code takes
// the loaded resources by id; the throwing getters let start-up code fetch
// a list of them in one protected block.
//
// Only the first failure since the last group load is kept; parsing and
// loading stop at it.
#pragma once

#include <exception>
#include <list>
#include <map>
#include <set>
#include <vector>

#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/KivoColor.h"
#include "KivoRavez/images/AnimInfo.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"

namespace Kivo {

class XMLParser;
class XMLElement;

class ResourceManagerException : public std::exception {
 public:
  explicit ResourceManagerException(const KivoString& message) : mMessage(message) {}
  KivoString mMessage;
};

class ResourceManager {
 public:
  enum ResType { ResType_Image = 0, ResType_Sound = 1, ResType_Music = 2, ResType_Font = 3 };

  struct BaseRes {
    int mType = 0;
    KivoString mId;
    KivoString mGroupName;
    KivoString mPath;
    bool mProgramSupplied = false;

    virtual ~BaseRes() {}
    virtual void DeleteResource() {}
  };

  struct ImageRes : BaseRes {
    SharedItemRef<KivoImage> mImage;
    KivoString mAlphaImagePath;
    KivoString mAlphaGridPath;
    KivoString mVariant;
    bool mAutoAlpha = true;
    bool mDropPixelCopy = true;
    bool mNoBlend = false;
    int mWrapMode = 0;
    int mRows = 1;
    int mCols = 1;
    int mCelCount = 1;
    AnimInfo mAnimInfo;
    KivoColor mColorize = KivoColor(-1, -1, -1, -1);
    int mRotation = 0;
    bool mMirrorX = false;
    bool mMirrorY = false;
    int mHue = 0;
    KivoString mScaleXText;
    KivoString mScaleYText;

    ImageRes() { mType = ResType_Image; }
    void DeleteResource() override { mImage.Release(); }
  };

  struct SoundRes : BaseRes {
    int mSoundId = -1;
    int mVolume = 100;

    SoundRes() { mType = ResType_Sound; }
    void DeleteResource() override;
  };

  struct MusicRes : BaseRes {
    int mStreamId = -1;
    int mVolume = 100;
    bool mForceLoad = false;

    MusicRes() { mType = ResType_Music; }
    void DeleteResource() override;
  };

  struct FontRes : BaseRes {
    SharedItemRef<KivoFont> mFont;
    KivoString mVariant;
    bool mTrueType = false;
    int mPointSize = 0;

    FontRes() { mType = ResType_Font; }
    void DeleteResource() override { mFont.Release(); }
  };

  typedef std::map<KivoString, BaseRes*> ResMap;
  typedef std::list<BaseRes*> ResList;
  typedef std::map<KivoString, ResList> ResGroupMap;

  static const std::set<KivoString> MODIFIERS_SETDEFAULTS;
  static const std::set<KivoString> MODIFIERS_IMAGE;
  static const std::set<KivoString> MODIFIERS_FONT;
  static const std::set<KivoString> MODIFIERS_SOUND;
  static const std::set<KivoString> MODIFIERS_MUSIC;
  static const std::set<KivoString> MODIFIERS_MOVIE;

  ResourceManager();
  virtual ~ResourceManager();
  ResourceManager(const ResourceManager&) = delete;
  ResourceManager& operator=(const ResourceManager&) = delete;

  // Reads one manifest and adds its records; true when no failure is
  // recorded at the end (a failure from before counts too).
  bool ParseResourcesFile(const KivoString& path);
  // Records the message unless a failure is already recorded; always false.
  bool Fail(const KivoString& message);
  bool HadError() const { return mFailed; }
  const KivoString& GetErrorText() const { return mErrorText; }

  // Loads every record of the group not loaded yet, up to the first that
  // fails; true when no failure was recorded.
  virtual bool LoadResources(const KivoString& group);
  virtual void StartLoadResources(const KivoString& group);
  virtual bool LoadNextResource();
  virtual void ResourceLoadedHook(BaseRes*) {}
  // Unloads the group's resources (every group's with an empty name); the
  // records stay and can be loaded again.
  virtual void DeleteResources(const KivoString& group);

  // An image by id, loaded on demand; empty when unknown or not to be had.
  SharedItemRef<KivoImage> LoadImage(const KivoString& id);
  // The record's image becomes `image`, owned by its handle.
  bool ReplaceImage(const KivoString& id, KivoImage* image);

  virtual SharedItemRef<KivoImage> GetImageThrow(const KivoString& id);
  virtual int GetSoundThrow(const KivoString& id);
  virtual int GetMusicThrow(const KivoString& id);
  virtual SharedItemRef<KivoFont> GetFontThrow(const KivoString& id);

  // With doExit, the application shuts down; nothing is shown.
  void ShowResourceError(bool doExit);

  const ResMap& GetImageMap() const { return mImagesById; }
  const ResMap& GetSoundMap() const { return mSoundsById; }
  const ResMap& GetMusicMap() const { return mMusicById; }
  const ResMap& GetFontMap() const { return mFontsById; }
  // The group's records in declaration order, or null.
  const ResList* GetGroup(const KivoString& group) const;

 protected:
  virtual bool ReadIntVector(const KivoString& text, std::vector<int>& out);
  virtual bool ParseCommonResource(XMLElement& element, BaseRes* record, ResMap& map);
  virtual bool ParseImageResource(XMLElement& element);
  virtual bool ParseSoundResource(XMLElement& element);
  virtual bool ParseMusicResource(XMLElement& element);
  virtual bool ParseFontResource(XMLElement& element);
  virtual bool ParseSetDefaults(XMLElement& element);
  virtual bool CheckResourceAttributes(XMLElement& element);
  virtual bool ParseResources();
  virtual bool DoLoadImage(ImageRes* record);
  virtual bool DoLoadSound(SoundRes* record);
  virtual bool DoLoadMusic(MusicRes* record);
  virtual bool DoLoadFont(FontRes* record);
  virtual void DeleteResources(ResMap& map, const KivoString& group);

  bool DoParseResources();
  bool LoadAlphaImage(ImageRes* record, KivoImage* image);
  bool LoadAlphaGridImage(ImageRes* record, KivoImage* image);

  ResMap mImagesById;
  ResMap mSoundsById;
  ResMap mMusicById;
  ResMap mFontsById;
  ResGroupMap mGroupLists;
  KivoString mCurResGroupName;
  ResList* mCurResGroupItems = nullptr;
  ResList::iterator mCurResGroupItr;
  XMLParser* mManifestReader = nullptr;
  KivoString mErrorText;
  bool mFailed = false;
  KivoString mPathPrefix;
  KivoString mIdPrefix;
};

}  // namespace Kivo
