/*
 * Pairs each class name with a factory, so that code holding only a string can make the object.
 */
#include "Runtime/Sdk/SdkClass.h"

#include "Runtime/KovrinSdkPayResult.h"
#include "Runtime/Sdk/Android/QervGoogleSdk.h"
#include "Runtime/Sdk/DemoSdk.h"

namespace Kovrin {

const std::vector<SdkType>& SdkTypes() {
  // Built once, on the first call, so returned references and pointers to entries stay valid.
  static const std::vector<SdkType> types{
      {"Kovrin.QervGoogleSdk", [] { return std::make_shared<QervGoogleSdk>(); }},
      {"Kovrin.DemoSdk", [] { return std::make_shared<DemoSdk>(); }},
      {"Kovrin.KovrinSdkPayResult", [] { return std::make_shared<KovrinSdkPayResult>(); }},
      {"Kovrin.KovrinSdkGiftResult", [] { return std::make_shared<KovrinSdkGiftResult>(); }},
  };
  return types;
}

}  // namespace Kovrin
