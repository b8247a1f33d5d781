// The six statistic kinds registered with the kernel while an instance lives (those the test
// program registered already stay as they are), so a registry can create them by class name.
#pragma once
#include "Core/Kernel.h"
#include "GameLogic/Statistic/FavoriteStringStatistic.h"
#include "GameLogic/Statistic/FloatStatistic.h"
#include "GameLogic/Statistic/IntIntRatioStatistic.h"
#include "GameLogic/Statistic/IntMultStatistic.h"
#include "GameLogic/Statistic/IntStatistic.h"
#include "GameLogic/Statistic/TimeStatistic.h"

#include <vector>

namespace statisticclasses {

class RegisteredKinds {
public:
    explicit RegisteredKinds(std::vector<tkx::Class*> extra = {})
    {
        std::vector<tkx::Class*> classes = {
            ai::IntStatistic::StaticClass(),         ai::FloatStatistic::StaticClass(),
            ai::IntIntRatioStatistic::StaticClass(), ai::FavoriteStringStatistic::StaticClass(),
            ai::IntMultStatistic::StaticClass(),     ai::TimeStatistic::StaticClass()};
        classes.insert(classes.end(), extra.begin(), extra.end());
        for (tkx::Class* cl : classes)
            if (!tkx::g_Kernel->FindClass(cl->m_name)) {
                tkx::g_Kernel->RegisterClass(cl);
                m_registered.push_back(cl);
            }
    }
    ~RegisteredKinds()
    {
        for (tkx::Class* cl : m_registered)
            tkx::g_Kernel->UnregisterClass(cl);
    }
    RegisteredKinds(const RegisteredKinds&) = delete;
    RegisteredKinds& operator=(const RegisteredKinds&) = delete;

private:
    std::vector<tkx::Class*> m_registered;
};

}  // namespace statisticclasses
