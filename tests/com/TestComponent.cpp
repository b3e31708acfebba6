// A small component library for the component-system tests; the build does
// not register it, the tests register it into registries of their own.
#include "platform/com/ComServer.h"

#include <stdexcept>

namespace {

// Gadget keeps four Value fields as its properties and adds three methods; test_com reaches all of
// them only by name through get, put and call.
class Gadget : public ComObjectBase {
public:
    explicit Gadget(ServerModule& m) : ComObjectBase(m) {
        addProperty(QStringLiteral("Name"), &name_);
        addProperty(QStringLiteral("Price"), &price_, PropType::Currency);
        addProperty(QStringLiteral("Flag"), &flag_, PropType::Boolean);
        // The trailing true marks Out as the property that test_com expects put to refuse with
        // NotSupported; only Copy fills it.
        addProperty(QStringLiteral("Out"), &out_, PropType::Variant, true);
        // Echo is declared with one argument, so a[0] is only reached once that count is met; with
        // none, test_com sees BadParamCount.
        addMethod(QStringLiteral("Echo"), 1, [](const std::vector<Value>& a) { return a[0]; });
        addMethod(QStringLiteral("Copy"), [this] { out_ = name_; return Value(); });
        // test_com expects this exception to reach the caller as ComStatus::Failed, with "boom" in
        // the message.
        addMethod(QStringLiteral("Boom"), []() -> Value { throw std::runtime_error("boom"); });
    }
private:
    Value name_, price_, flag_, out_;
};

// The first two UUIDs are the Clsid and Iid that test_com creates with, and all three must appear
// in the registry text after registration.
ServerModule g_module(
    ComClassInfo{QStringLiteral("TestGadget"), QStringLiteral("Gadget"),
                 QUuid::fromString(u"{0B6E37F5-3C51-4C3A-9C2D-6C1F0A9E0001}"),
                 QUuid::fromString(u"{0B6E37F5-3C51-4C3A-9C2D-6C1F0A9E0002}"),
                 QUuid::fromString(u"{0B6E37F5-3C51-4C3A-9C2D-6C1F0A9E0003}")},
    [](ServerModule& m) -> ComObjectBase* { return new Gadget(m); });

}  // namespace

VKT_COM_SERVER(g_module)
