/*
 * Turns the object by adding speed times frame time to its local z angle, restarting from zero
 * past a full turn.
 */
#include "View/PianoGame/Spinner.h"

#include "engine/core/transform.h"
#include "engine/loop/time.h"

void Spinner::Update() {
  engine::Vector3 e = transform()->localEulerAngles();
  e.z += degreesPerSecond * engine::Time::deltaTime();
  if (e.z > 360.f || e.z < -360.f) e.z = 0;
  transform()->set_localEulerAngles(e);
}
