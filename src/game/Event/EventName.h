/*
 * Gives compile-time names to the string ids under which events are added and dispatched.
 * EventManager matches ids by their exact text, so a sender and a listener meet only when both use
 * the same characters; using one constant on both sides keeps them equal.
 */
#pragma once

// Event names whose values equal their names. Other event names are literals at their call sites.
struct EventName {
  // These are plain C strings: == between two of them compares addresses, not text. Passed as an
  // id they become a std::string, which compares by content.
  static constexpr const char* clean_room = "clean_room";
  static constexpr const char* game_start = "game_start";
  static constexpr const char* open_view = "open_view";
  static constexpr const char* hide_view = "hide_view";
  static constexpr const char* pass_level = "pass_level";
  static constexpr const char* guide_end = "guide_end";
  static constexpr const char* finish_main_task = "finish_main_task";
  static constexpr const char* finish_level = "finish_level";
  static constexpr const char* unlock_new_chapter = "unlock_new_chapter";
  static constexpr const char* change_currency = "change_currency";
  static constexpr const char* monthly_finish = "monthly_finish";
  static constexpr const char* signin_finish = "signin_finish";
  static constexpr const char* chapter_start = "chapter_start";
  static constexpr const char* chapter_end = "chapter_end";
  static constexpr const char* feature_unlock = "feature_unlock";
  static constexpr const char* finish_show_chapter_history = "finish_show_chapter_history";
  static constexpr const char* enter_new_room = "enter_new_room";
  static constexpr const char* finish_feature_unlock = "finish_feature_unlock";
  static constexpr const char* enter_new_level = "enter_new_level";
  static constexpr const char* guide_break = "guide_break";
  static constexpr const char* loading_success = "loading_success";
  // Ids are case-sensitive, and this value has capitals where the others are lower case with
  // underscores, so a literal elsewhere must keep this exact spelling.
  static constexpr const char* ChangeLanguage = "ChangeLanguage";
  static constexpr const char* finish_openview_anim = "finish_openview_anim";
  static constexpr const char* launch_order_init_before = "launch_order_init_before";
  static constexpr const char* hide_win_cloth_view = "hide_win_cloth_view";
  static constexpr const char* navigation_close_click = "navigation_close_click";
};
