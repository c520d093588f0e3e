/*
 * Shows health as a bar scaled along x and picks clips for a unit's sounds. Load must fill the
 * clip list before GetClip can return one, and both health setters end in SetScale when there is
 * health to show.
 */
#include "game/units/enemies/EnemyParts.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/foundation/RandomUtils.h"
#include "game/units/BaseUnit.h"

void HealthBarModule::Show() {
  if (auto* frame = healthBarFrame.Get()) frame->SetActive(true);
}

void HealthBarModule::Hide() {
  if (auto* frame = healthBarFrame.Get()) frame->SetActive(false);
}

void HealthBarModule::SetMinionHp(float hp, float maxHp) {
  // Written as negations so that a NaN also hides the bar; 50 of 200 shows it at scale 0.25.
  if (!(maxHp > 0) || !(hp > 0) || hp == maxHp) {
    Hide();
    return;
  }
  Show();
  SetScale(hp / maxHp);
}

void HealthBarModule::SetBossHp(float hp, float maxHp) {
  if (!(maxHp > 0) || !(hp > 0)) {
    Hide();
    return;
  }
  if (auto* text = hpText.Get()) text->SetText(std::to_string(static_cast<long long>(hp)));
  SetScale(hp / maxHp);
}

void HealthBarModule::SetScale(float scale) {
  hpScale = scale;
  auto* bar = healthBar.Get();
  if (!bar) return;
  engine::Vec3 s = bar->transform().localScale();
  s.x = scale;
  bar->transform().SetLocalScale(s);
}

void HealthBarModule::VisitFields(engine::FieldVisitor& v) {
  v.Field("healthBarFrame", healthBarFrame);
  v.Field("healthBar", healthBar);
  v.Field("hpText", hpText);
}

engine::AudioClipRef EnemySounds::GetClip(int index) const {
  if (Audios.empty()) return nullptr;
  // The draw is 0 to 99: ratio 30 passes on 0 to 29, three times in ten, and ratio 0 never passes.
  if (ratio != 100 && !(ratio > static_cast<float>(RandomUtils::Range(0, 100)))) return nullptr;
  if (index >= 0 && index < static_cast<int>(Audios.size())) return Audios[static_cast<size_t>(index)];
  return Audios[static_cast<size_t>(RandomUtils::Range(0, static_cast<int>(Audios.size())))];
}

void EnemySounds::Load(engine::Resources& resources) {
  Audios.clear();
  for (const auto& path : paths)
    if (auto clip = resources.LoadClip(path)) Audios.push_back(std::move(clip));
}
