// A window message posted through the widget manager: a type, a name and the
// widget it concerns (null unless a derived message sets it).
#pragma once

#include <string>

namespace Kivo {
class Widget;
}

class TMessage {
 public:
  TMessage(int type, const std::string& name) : mType(type), mName(name) {}
  virtual ~TMessage() {}

  int GetType() const { return mType; }
  const std::string& GetName() const { return mName; }
  Kivo::Widget* GetTarget() const { return mTarget; }

 protected:
  int mType;
  std::string mName;
  Kivo::Widget* mTarget = nullptr;
};
