/*
 * Plays one of three prepared sequences per pointer event and kills the other two. A release plays
 * the up sequence when it is close to the press and not a drag, otherwise the exit one.
 */
#include "Tool/UIPointEvent.h"

namespace {
engine::Sequence Keep(engine::Sequence seq) {
  seq.SetAutoKill(false);
  seq.Pause();
  return seq;
}
}  // namespace

void UIPointEvent::SetDownSequence(engine::Sequence seq) { seqDown = Keep(seq); }
void UIPointEvent::SetUpSequence(engine::Sequence seq) { seqUp = Keep(seq); }
void UIPointEvent::SetExitSequence(engine::Sequence seq) { seqExit = Keep(seq); }

void UIPointEvent::OnPointerDown(engine::PointerEventData& e) {
  ClickPos = e.position;
  seqUp.Kill();
  seqExit.Kill();
  seqDown.Play();
}

void UIPointEvent::OnPointerExit(engine::PointerEventData&) {
  seqUp.Kill();
  seqDown.Kill();
  seqExit.Play();
}

void UIPointEvent::OnPointerUp(engine::PointerEventData& e) {
  // Strictly under 50: a release exactly 50 away plays the exit sequence.
  if (engine::Vector2::Distance(e.position, ClickPos) < 50.f && !e.dragging) {
    seqUp.Play();
    seqDown.Kill();
    seqExit.Kill();
  } else {
    seqUp.Kill();
    seqDown.Kill();
    seqExit.Play();
  }
}
