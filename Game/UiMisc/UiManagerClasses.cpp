// The class records of the interface manager's sub-managers made by class name.
#include "Game/UiMisc/HelpManager.h"

tkx::Class HelpManager::s_class = {"HelpManager", sizeof(HelpManager), tkx::CreateInstanceOf<HelpManager>,
                                   &Object::StaticClass};
