// The class records of the interface manager's sub-managers made by class name.
#include "Game/UiMisc/RepliesManager.h"

tkx::Class RepliesManager::s_class = {"RepliesManager", sizeof(RepliesManager), tkx::CreateInstanceOf<RepliesManager>,
                                      &Object::StaticClass};
