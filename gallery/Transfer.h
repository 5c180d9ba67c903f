#pragma once
// Components as clipboard text: the form-file text of each, an `object ... end` block, so that a
// selection pastes into another form, into a text editor, and back from one.

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/FormFiles.h"

// The blocks of the components, in the order of the root's components.
std::string ComponentsText(TComponent* root, const std::vector<TComponent*>& components);

// Adds the components a text holds (blocks of objects, or a whole form file, whose components come)
// to the form's tree. A name the form already has gives way to a fresh one, and references among the
// pasted components follow it; renamed controls are moved by offset to show beside the originals.
// Returns the names the added components have. Raises an Exception when the text holds no components.
std::vector<std::string> AddPasted(TFormObject& form, const std::string& text, int offset);

// The first of the class's stem and a number ("Classic3" for TClassic) that taken refuses.
std::string FreshName(const std::string& className, const std::function<bool(const std::string&)>& taken);
