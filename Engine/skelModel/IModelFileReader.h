// What reads a model file into a new AnimatedModel: the binary .gam reader while loadFromGAM is
// on, else the draft reader. The animated models server loads every model through one; a
// server given none loads no model.
#pragma once

namespace tkx {

class AnimatedModel;

class IModelFileReader {
public:
    virtual ~IModelFileReader() = default;
    // Fills the empty model from the file, its animations continuing with the engine's next
    // actions; false when the file can't be read (the reader logs why).
    virtual bool Load(AnimatedModel& model, const char* file) = 0;
};

}  // namespace tkx
