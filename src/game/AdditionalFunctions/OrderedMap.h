#pragma once
#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

// A map that enumerates its entries in insertion order (an overwritten key keeps its place; an
// erased key gives its place up). Small maps of the game: layouts, trigger tables, feature rows.
template <class K, class V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;

  bool contains(const K& key) const { return index_.count(key) != 0; }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  // The value of key, or null.
  const V* find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  V* find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  // The value of key, added (default-made, at the end) when missing.
  V& operator[](const K& key) {
    auto it = index_.find(key);
    if (it != index_.end()) return entries_[it->second].second;
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, V{});
    return entries_.back().second;
  }
  // Sets key to value; false (and nothing changes) when key is already there.
  bool Add(const K& key, V value) {
    if (contains(key)) return false;
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
    return true;
  }
  bool erase(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    size_t at = it->second;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    index_.erase(it);
    for (auto& [k, i] : index_)
      if (i > at) --i;
    return true;
  }
  void clear() {
    entries_.clear();
    index_.clear();
  }

  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<K, size_t> index_;
};

// A set that enumerates its members in insertion order.
template <class K>
class OrderedSet {
 public:
  bool contains(const K& key) const { return map_.contains(key); }
  bool insert(const K& key) { return map_.Add(key, true); }
  bool erase(const K& key) { return map_.erase(key); }
  size_t size() const { return map_.size(); }
  bool empty() const { return map_.empty(); }
  void clear() { map_.clear(); }
  std::vector<K> members() const {
    std::vector<K> out;
    out.reserve(map_.size());
    for (const auto& [k, v] : map_) out.push_back(k);
    return out;
  }

 private:
  OrderedMap<K, bool> map_;
};
