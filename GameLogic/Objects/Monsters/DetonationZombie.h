// A DetonationZombie is a zombie (Zombie.h) that explodes instead of striking: on reaching the
// player's vehicle or on being knocked down it makes a blast wave of its prototype's
// BlastWavePrototype at its body, as its source and of its side, and is dead on its next update.
// Without a blast-wave prototype it dies without exploding. Its kill bonus is kind 5.
#pragma once
#include "GameLogic/Objects/Monsters/Zombie.h"

namespace ai {

class DetonationZombiePrototypeInfo;

class DetonationZombie : public Zombie {
public:
    explicit DetonationZombie(const DetonationZombiePrototypeInfo* prototype);

    int GetBonusKind() const override { return 5; }
    void Detonate();

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

protected:
    void StepAttack(float) override { Detonate(); }
    void StepDown(float) override { Detonate(); }
    void Strike() override {}
};

}  // namespace ai
