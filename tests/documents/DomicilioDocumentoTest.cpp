// The party's address as the document windows show it: every piece in its
// place, a blank piece keeping the spaces around it, and the mail address
// on a line of its own when the window shows it.
#include "documents/DomicilioDocumento.h"

#include <gtest/gtest.h>

namespace {

using namespace qv::documents;

TEST(DomicilioDocumento, TextOfTheAddressAsEveryDocumentWindowShowsIt) {
    const DomicilioDocumento completo{
        QStringLiteral("AV. JUAREZ"), QStringLiteral("120"),        QStringLiteral("B"),
        QStringLiteral("CENTRO"),     QStringLiteral("CUAUTITLAN"), QStringLiteral("CUAUTITLAN IZCALLI"),
        QStringLiteral("MEXICO"),     QStringLiteral("54700"),      QStringLiteral("MEXICO")};
    DomicilioDocumento sinInterior = completo;
    sinInterior.numInterior.clear();
    sinInterior.localidad.clear();
    const struct {
        const char *caso;
        DomicilioDocumento d;
        const char *esperado;
    } casos[] = {
        {"every piece", completo,
         "AV. JUAREZ 120 B COL. CENTRO CUAUTITLAN CUAUTITLAN IZCALLI, MEXICO C.P. 54700, MEXICO"},
        {"blank pieces keep their spaces", sinInterior,
         "AV. JUAREZ 120  COL. CENTRO  CUAUTITLAN IZCALLI, MEXICO C.P. 54700, MEXICO"},
        {"nothing stored", DomicilioDocumento{}, "   COL.   ,  C.P. , "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(textoDomicilio(c.d), QString::fromUtf8(c.esperado));
        EXPECT_EQ(textoDomicilio(c.d, QStringLiteral("tesoreria@example.mx")),
                  QString::fromUtf8(c.esperado) + QStringLiteral("\nEmail: tesoreria@example.mx"));
    }
}

}  // namespace
