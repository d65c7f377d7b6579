/*
 * Builds the table from a dialogue row's portrait name to its numbered sprite once, on the first
 * call, and hands later callers the same read-only map.
 */
#include "View/Guide/PlayerAnimName.h"

namespace PlayerAnimName {

const OrderedMap<std::string, std::string>& Anim() {
  static const OrderedMap<std::string, std::string> anim = [] {
    OrderedMap<std::string, std::string> m;
    m.Add("待机", "01待机");
    m.Add("笑哭", "02笑哭");
    m.Add("欣慰", "03欣慰");
    m.Add("思考", "04思考");
    m.Add("抱胸", "05抱胸");
    m.Add("摊手", "06摊手");
    m.Add("捂脸", "07捂脸");
    m.Add("点赞", "08点赞");
    m.Add("生气", "09生气");
    m.Add("惊讶", "10惊讶");
    return m;
  }();
  return anim;
}

}  // namespace PlayerAnimName
