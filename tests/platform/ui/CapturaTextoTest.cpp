/*
 * Runs revisaTexto over one table and compares its answer, letter by letter, with the message each
 * row expects. An empty message means the text is accepted. Rows sit on both sides of each rule,
 * so a check that grows too strict fails as surely as one that grows too lax.
 */
#include "platform/ui/CapturaTexto.h"

#include <gtest/gtest.h>

using qv::ui::revisaTexto;

namespace {

TEST(CapturaTexto, RefusesWhatTheColumnOrTheDocumentCannotHold) {
    const QString ref = QStringLiteral("Referencia");
    struct Caso {
        const char *nombre;
        QString texto;
        // 0 means no limit: the row with 1000 characters passes.
        int maximo;
        // Decides the bar: "A|B" is refused with it and accepted without it.
        bool cfdi;
        QString mensaje;  // empty: accepted
    };
    const QString largo = QStringLiteral("El campo Referencia no debe tener más de 100 caracteres. ");
    const QString invalido = QStringLiteral("El campo Referencia tiene caracteres no válidos. ");
    const QString barra = QStringLiteral("El campo Referencia no puede tener el carácter \"|\". ");
    // A surrogate pair, as in the emoji, passes; either half alone is refused.
    const Caso casos[] = {
        {"cabe justo", QString(100, QLatin1Char('x')), 100, true, {}},
        {"uno de más", QString(101, QLatin1Char('x')), 100, true, largo},
        {"sin límite", QString(1000, QLatin1Char('x')), 0, false, {}},
        {"comillas y sql", QStringLiteral("O'Brien\"; DROP TABLE polizas; --"), 100, true, {}},
        {"acentos y eñes", QStringLiteral("Señor Ávila ü €"), 100, true, {}},
        {"emoji completo", QStringLiteral("Pago 😀"), 100, true, {}},
        {"tab y saltos", QStringLiteral("a\tb\r\nc"), 100, true, {}},
        {"control", QStringLiteral("R\x01-1"), 100, false, invalido},
        {"nulo", QString(QChar(0)), 100, false, invalido},
        {"no carácter", QString(QChar(0xFFFF)), 100, false, invalido},
        {"sustituto solo", QString(QChar(0xD800)) + QLatin1Char('a'), 100, false, invalido},
        {"sustituto bajo solo", QString(QChar(0xDC00)), 100, false, invalido},
        {"barra en cfdi", QStringLiteral("A|B"), 100, true, barra},
        {"barra fuera de cfdi", QStringLiteral("A|B"), 100, false, {}},
    };
    for (const Caso &c : casos) EXPECT_EQ(revisaTexto(ref, c.texto, c.maximo, c.cfdi), c.mensaje) << c.nombre;
}

}  // namespace
