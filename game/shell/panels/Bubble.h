// The comic speech bubble beside the map HUD's pigeon: one message picked
// from the developers' and the friends' news, popping in and then breathing.
// A tap only marks it clicked; the HUD polls the mark and removes it.
#pragma once

#include <memory>
#include <vector>

#include "KivoRavez/util/KivoString.h"
#include "KivoRavez/widgets/Widget.h"
#include "game/shell/contract/ShellServices.h"

class TSprite;
class TMyText;

namespace Kivo {

class Graphics;

class Bubble : public Widget {
 public:
  struct Messages {
    KivoString text;
  };

  Bubble();
  ~Bubble() override;

  void AddedToManager(WidgetManager* manager) override;
  void RemovedFromManager(WidgetManager* manager) override;
  void UpdateF(float seconds) override;
  void Draw(Graphics* g) override;
  void MouseDown(int x, int y, int count) override;
  void MouseUp(int, int) override {}
  void MouseDrag(int, int) override {}

  void Init(bool small);
  void SetText(KivoString text);

  const std::vector<Messages*>& GetMessages() const { return messages; }
  TSprite* Balloon() const { return balloon.get(); }
  TMyText* MessageText() const { return messageText.get(); }

  bool clicked = false;

 private:
  Settings::Numbers layout;
  unsigned int lastClock = 0;
  float elapsed = 0;
  std::shared_ptr<TSprite> root;
  std::shared_ptr<TSprite> balloon;
  std::shared_ptr<TMyText> messageText;
  bool appearing = true;
  bool small = false;
  int posX = 0, posY = 0;
  std::vector<Messages*> messages;
};

}  // namespace Kivo
