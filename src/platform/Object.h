// The root of the classes that a list can hold through an untyped object
// slot (a string list's object per string, a holder of a list): deleting
// through a TObject pointer runs the real class's destructor.
#pragma once

namespace Platform {

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = default;
  TObject& operator=(const TObject&) = default;
  virtual ~TObject() = default;
};

}  // namespace Platform
