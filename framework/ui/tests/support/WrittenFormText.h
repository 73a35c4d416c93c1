#pragma once

#include <string>

class TComponent;

// The form text a component and what it owns write.
std::string WrittenFormText(TComponent* root);
