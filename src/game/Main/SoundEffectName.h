#pragma once
// The sound effects by value; 0 plays nothing. The member names form part of the effect file names.
// Self-contained (no engine headers): the build-time sound generator reads the same table.
#include <array>
#include <string>
#include <string_view>

enum class SoundEffectName : int {
  不播放 = 0,
  点击音效 = 1,
  打开页面音效 = 2,
  退出页面音效 = 3,
  关闭普通弹窗音效 = 4,
  弹出奖励弹窗音效 = 5,
  绿钞移动对换版 = 6,
  音乐币移动对换版 = 7,
  钻石移动 = 8,
  失败红色琴键 = 9,
  金币获得 = 10,
  start按钮点击音效 = 11,
  暂停后321倒计时 = 12,
  胜利音效 = 13,
  失败音效 = 14,
  关卡奖励翻倍 = 16,
  开启新功能 = 17,
  房间打扫 = 22,
  签到动效音 = 23,
  出场音乐 = 24,
  欢呼声 = 25,
  灯光 = 26,
  选中灯光 = 27,
  警告声 = 28,
  金币收集 = 29,
  结算过渡动效 = 30,
};

struct SoundEffectEntry {
  SoundEffectName value;
  std::string_view name;
};

// Every member in value order, "不播放" first.
inline constexpr std::array<SoundEffectEntry, 27> kSoundEffects = {{
    {SoundEffectName::不播放, "不播放"},
    {SoundEffectName::点击音效, "点击音效"},
    {SoundEffectName::打开页面音效, "打开页面音效"},
    {SoundEffectName::退出页面音效, "退出页面音效"},
    {SoundEffectName::关闭普通弹窗音效, "关闭普通弹窗音效"},
    {SoundEffectName::弹出奖励弹窗音效, "弹出奖励弹窗音效"},
    {SoundEffectName::绿钞移动对换版, "绿钞移动对换版"},
    {SoundEffectName::音乐币移动对换版, "音乐币移动对换版"},
    {SoundEffectName::钻石移动, "钻石移动"},
    {SoundEffectName::失败红色琴键, "失败红色琴键"},
    {SoundEffectName::金币获得, "金币获得"},
    {SoundEffectName::start按钮点击音效, "start按钮点击音效"},
    {SoundEffectName::暂停后321倒计时, "暂停后321倒计时"},
    {SoundEffectName::胜利音效, "胜利音效"},
    {SoundEffectName::失败音效, "失败音效"},
    {SoundEffectName::关卡奖励翻倍, "关卡奖励翻倍"},
    {SoundEffectName::开启新功能, "开启新功能"},
    {SoundEffectName::房间打扫, "房间打扫"},
    {SoundEffectName::签到动效音, "签到动效音"},
    {SoundEffectName::出场音乐, "出场音乐"},
    {SoundEffectName::欢呼声, "欢呼声"},
    {SoundEffectName::灯光, "灯光"},
    {SoundEffectName::选中灯光, "选中灯光"},
    {SoundEffectName::警告声, "警告声"},
    {SoundEffectName::金币收集, "金币收集"},
    {SoundEffectName::结算过渡动效, "结算过渡动效"},
}};

// The member's name; empty for a value that names no member.
inline std::string_view SoundEffectNameOf(SoundEffectName value) {
  for (const auto& e : kSoundEffects)
    if (e.value == value) return e.name;
  return {};
}

// "Audio/Effect/" + ("0" below 10) + value + "_" + name, e.g. "Audio/Effect/09_失败红色琴键".
inline std::string SoundEffectFile(SoundEffectName value) {
  int v = static_cast<int>(value);
  return std::string("Audio/Effect/") + (v < 10 ? "0" : "") + std::to_string(v) + "_" +
         std::string(SoundEffectNameOf(value));
}
