#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class Text;
}  // namespace engine

// The score bar at the top of the play view: the points of every hit, a moving point along a bar in
// proportion to the chart's maximum, three stars lit as the point passes their marks, the judgement
// of the last hit with the perfect-combo count, the four judgement counters and the coins
// collected in play. The settlement reads its totals after the song.
class StarLinePanel : public engine::Component {
 public:
  static StarLinePanel* Instance;
  static engine::Ref<engine::GameObject> perfectEffect;  // the scene object "PerfectEffect"
  static std::shared_ptr<engine::Sprite> perfect, great, good, miss;

  int max_total_point = 0;
  engine::Ref<engine::RectTransform> line;            // template: the bar's fill
  engine::Ref<engine::RectTransform> movingpoint;     // template
  engine::Ref<engine::GameObject> movingpointEffect;  // template
  std::vector<engine::Ref<engine::Image>> starImgs;   // template: star marks along the bar
  engine::Ref<engine::RectTransform> lineRt;          // template: the bar (full scale)
  int starCount = 0;
  engine::Ref<engine::Text> text;              // template: the points
  engine::Ref<engine::GameObject> evaluation;  // template: the judgement display
  int point = 0;
  int coin = 0;
  engine::Ref<engine::Text> ComboText;  // template: "X{0}"
  int perfectCount = 0, greatCount = 0, goodCount = 0, missCount = 0;
  engine::Ref<engine::Animator> evaluationAnimator;
  engine::Ref<engine::Animator> animator;  // template: the combo display's
  engine::Tween tw3;
  engine::Sequence coinTweener;
  engine::Ref<engine::Image> evaluationImg;
  engine::Ref<engine::Text> evaluationWord;  // template: the judgement's word over its image
  engine::Ref<engine::Text> coinText;
  int perfectcombo = 0;
  int combo = 0;
  std::string lastStr;
  std::vector<engine::Ref<engine::ParticleSystem>> lineEffects;

  void OnInit();
  void OnRefresh();
  void AddPoint(int p, const std::string& str, bool useBooster);
  void EffectChange(const std::string& str, bool useBooster);
  void AddLongPoint(int p);
  void EndLongPoint();
  void MoveLine(int point);
  void AddCoin(int c);
  int PerfectCombo() const { return perfectcombo; }
  void SetPerfectCombo(int value);

  void SetPoint(int newPoint);
  int GetPoint() const { return point; }
  int GetStars() const { return starCount; }
  int GetCoin() const { return coin; }

  // Points as a share of the maximum (0 when the maximum is 0).
  float PointRatio() const { return max_total_point > 0 ? float(point) / float(max_total_point) : 0.f; }

 protected:
  void OnDestroy() override;

 private:
  void ShowPoints();
  void ShowCombo();
  void SetJudgementImage(const std::shared_ptr<engine::Sprite>& sprite);
  std::shared_ptr<engine::Sprite> boosterPerfect_, starOn_, starOff_;
  engine::Tween energyDelay_;
  char buf_[24] = {};
};
