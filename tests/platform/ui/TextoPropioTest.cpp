// A caller's own words for a shared save's message: the first entry whose
// sentence a message holds gives the text, the words before the sentence
// kept where the text asks for them; nothing matching leaves the messages.
#include "platform/ui/TextoPropio.h"

#include <gtest/gtest.h>

namespace {

TEST(TextoPropio, TheCallersWordsForTheSharedSentence) {
    const std::initializer_list<qv::ui::TextoPropio> tabla{
        {"Error al guardar la factura. ", "Error al guardar: %1. "},
        {"de registro de la Factura", "Hubo errores la actualización del estado de registro de las facturas. "},
        {"No se guardó el movimiento de Otros ingresos. ", "%1No se guardó el movimiento de Otros ingresos. "},
        {"Hubo errores en el registro del cheque", "%1. Hubo errores en el registro de la trasferencia"}};
    struct Caso {
        QStringList mensajes;
        const char *esperado;
        bool hallado;
    };
    const Caso casos[] = {
        // The procedure's words in front; its closing period not doubled.
        {{QStringLiteral("No se registró la factura. Error al guardar la factura. ")},
         "Error al guardar: No se registró la factura. ",
         true},
        {{QStringLiteral("Sin clave Error al guardar la factura. ")}, "Error al guardar: Sin clave. ", true},
        {{QStringLiteral("No se guardó la ficha de depósito"),
          QStringLiteral("Hubo errores en la actualización del estado de registro de la Factura, No. Factura = 7. ")},
         "Hubo errores la actualización del estado de registro de las facturas. ",
         true},
        {{QStringLiteral("Cuenta cerrada. No se guardó el movimiento de Otros ingresos. ")},
         "Cuenta cerrada. No se guardó el movimiento de Otros ingresos. ",
         true},
        // Entries are tried in order within the first message that holds one.
        {{QStringLiteral("Error al guardar la factura. de registro de la Factura")}, "Error al guardar: ", true},
        {{QStringLiteral("Ya existe ese número. Hubo errores en el registro del cheque")},
         "Ya existe ese número. Hubo errores en el registro de la trasferencia",
         true},
        {{QStringLiteral("Otra cosa"), QStringLiteral("y otra")}, "Otra cosa y otra", false},
        // Nothing in front of a sentence the caller's words follow.
        {{QStringLiteral("Hubo errores en el registro del cheque")},
         "Hubo errores en el registro de la trasferencia",
         true},
        {{}, "", false},
    };
    for (const Caso &k : casos) {
        bool hallado = !k.hallado;
        EXPECT_EQ(qv::ui::textoPropio(k.mensajes, tabla, &hallado), QString::fromUtf8(k.esperado))
            << k.mensajes.join(u'|').toStdString();
        EXPECT_EQ(hallado, k.hallado) << k.mensajes.join(u'|').toStdString();
    }
}

}  // namespace
