#include "platform/ui/Application.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace qv::ui;

TEST(ApplicationErrors, TheDefaultErrorBoxHidesTheConnectionSecrets) {
    // A driver's text that repeats the login, as a refused connection does.
    const QString usuario = QStringLiteral("contador");
    const QString clave = QStringLiteral("contador2024!");  // contains the user
    addSecret(usuario);
    addSecret(clave);
    addSecret(QString());  // ignored

    ScriptedDialogs dlg;
    const std::string texto =
        "No fue posible conectar: FATAL: password authentication failed for user \"contador\" "
        "(password=contador2024!)";
    showError(std::make_exception_ptr(std::runtime_error(texto)));
    ASSERT_EQ(dlg.texts().size(), 1);
    EXPECT_EQ(dlg.texts()[0], QStringLiteral("No fue posible conectar: FATAL: password authentication failed for user "
                                             "\"****\" (password=****)"));

    // Start-up hides the same secrets before they are registered.
    EXPECT_EQ(
        hideSecrets(QStringLiteral("u=ana p=ana-secreta"), {QStringLiteral("ana"), QStringLiteral("ana-secreta")}),
        QStringLiteral("u=**** p=****"));
    EXPECT_EQ(hideSecrets(QStringLiteral("sin secretos")), QStringLiteral("sin secretos"));
}
