// Counted handles to items shared through a manager (images, fonts).
//
// An entry belongs to its manager's map while it is linked; handles count it.
// The manager only unlinks an entry: one that still has handles lives on
// until the last of them lets go, so a handle never points at freed memory.
// A clean that drops an item whose handles are still out (a forced clean)
// deletes the item and leaves the entry empty: those handles then give null.
#pragma once

#include <atomic>
#include <utility>

namespace Kivo {

template <class T>
class SharedItem {
 public:
  explicit SharedItem(T* item = nullptr) : item(item) {}
  virtual ~SharedItem() {}
  SharedItem(const SharedItem&) = delete;
  SharedItem& operator=(const SharedItem&) = delete;

  T* item;

  // Number of handles pointing here.
  int GetRefCount() const { return mState.load(std::memory_order_acquire) >> 1; }
  bool IsLinked() const { return (mState.load(std::memory_order_acquire) & 1) != 0; }

  // For managers: a new entry held by the map and by no handle yet.
  static SharedItem* CreateLinked(T* item = nullptr) {
    SharedItem* entry = new SharedItem(item);
    entry->mState.store(1, std::memory_order_release);
    return entry;
  }
  // For managers: drops the map's hold. With deleteItem the item goes now;
  // otherwise it stays with the handles and goes with the last of them.
  // The entry must not be used by the caller afterwards.
  void Unlink(bool deleteItem) {
    if (deleteItem) {
      delete item;
      item = nullptr;
    }
    if (mState.fetch_sub(1, std::memory_order_acq_rel) == 1) Destroy();
  }
  // For managers, with their map locked: the item loaded for a new entry.
  // An entry that was given one in the meantime keeps it; loaded is deleted.
  void Fill(T* loaded) {
    if (item)
      delete loaded;
    else
      item = loaded;
  }

  // For managers, with their map (key -> SharedItem*) locked: the entry of
  // key, made empty and linked when there is none; *made tells which.
  template <class Map>
  static SharedItem* Link(Map& map, const typename Map::key_type& key, bool* made) {
    SharedItem*& entry = map[key];
    *made = entry == nullptr;
    if (*made) entry = CreateLinked();
    return entry;
  }
  // For managers, with their map locked: erases and unlinks the entries no
  // handle holds (every entry with force), deleting their items.
  template <class Map>
  static void Clean(Map& map, bool force) {
    for (auto it = map.begin(); it != map.end();) {
      SharedItem* entry = it->second;
      if (force || entry->GetRefCount() == 0) {
        it = map.erase(it);
        entry->Unlink(true);
      } else {
        ++it;
      }
    }
  }

  // For handles.
  void AddRef() { mState.fetch_add(2, std::memory_order_relaxed); }
  void ReleaseRef() {
    if (mState.fetch_sub(2, std::memory_order_acq_rel) == 2) Destroy();
  }

 private:
  void Destroy() {
    delete item;
    delete this;
  }

  // 2 per handle, plus 1 while linked: whoever brings it to 0 frees it.
  std::atomic<int> mState{0};
};

template <class T>
class SharedItemRef {
 public:
  SharedItemRef() = default;
  // A copy shares the entry and sees the same item, but never owns it.
  SharedItemRef(const SharedItemRef& other)
      : mSharedItem(other.mSharedItem), mOwnItem(other.mOwnItem), mOwnsItem(false) {
    if (mSharedItem) mSharedItem->AddRef();
  }
  // A moved handle hands over everything, ownership included.
  SharedItemRef(SharedItemRef&& other) noexcept
      : mSharedItem(other.mSharedItem), mOwnItem(other.mOwnItem), mOwnsItem(other.mOwnsItem) {
    other.mSharedItem = nullptr;
    other.mOwnItem = nullptr;
    other.mOwnsItem = false;
  }
  virtual ~SharedItemRef() { Release(); }

  SharedItemRef& operator=(const SharedItemRef& other) {
    if (this == &other) return *this;
    SharedItem<T>* entry = other.mSharedItem;
    if (entry) entry->AddRef();  // before Release: other may hold our last count
    T* own = other.mOwnItem;
    Release();
    mSharedItem = entry;
    mOwnItem = own;
    return *this;
  }
  SharedItemRef& operator=(SharedItemRef&& other) noexcept {
    if (this == &other) return *this;
    Release();
    std::swap(mSharedItem, other.mSharedItem);
    std::swap(mOwnItem, other.mOwnItem);
    std::swap(mOwnsItem, other.mOwnsItem);
    return *this;
  }
  // Points at an entry (its count + 1); null leaves the handle empty.
  SharedItemRef& operator=(SharedItem<T>* entry) {
    if (entry) entry->AddRef();
    Release();
    mSharedItem = entry;
    return *this;
  }

  // An item held outside any manager. An owned item is deleted when the last
  // handle that sees it (this one or a copy) is released.
  void SetOwnItem(T* item, bool owns) {
    Release();
    mOwnItem = item;
    if (item && owns) {
      mSharedItem = new SharedItem<T>(item);
      mSharedItem->AddRef();
      mOwnsItem = true;
    }
  }

  operator T*() const { return Get(); }
  T* operator->() const { return Get(); }
  T* Get() const {
    if (mOwnItem) return mOwnItem;
    return mSharedItem ? mSharedItem->item : nullptr;
  }

  void Release() {
    mOwnItem = nullptr;
    mOwnsItem = false;
    if (mSharedItem) {
      SharedItem<T>* entry = mSharedItem;
      mSharedItem = nullptr;
      entry->ReleaseRef();
    }
  }

  SharedItem<T>* GetSharedItem() const { return mSharedItem; }
  T* GetOwnItem() const { return mOwnItem; }
  bool OwnsItem() const { return mOwnsItem; }

 private:
  SharedItem<T>* mSharedItem = nullptr;
  T* mOwnItem = nullptr;
  bool mOwnsItem = false;
};

}  // namespace Kivo
