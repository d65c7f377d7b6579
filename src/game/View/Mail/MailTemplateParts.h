#pragma once

namespace engine {
class Transform;
}

// Parts of the mail templates built elsewhere.
namespace MailTemplateParts {

#ifdef QUILL_DEV_BUILD
// The debug page (inactive) and its "TestBtn" on the mail list.
void AddTestPage(engine::Transform* view);
#endif

}  // namespace MailTemplateParts
