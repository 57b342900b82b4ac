#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace qv::sales {

// What the retailer's CFDI reception service answered.
struct RespuestaRecepcion {
    bool ok = false;     // the service answered its operation
    QString respuesta;   // the text it answered (RecibeCFDResult)
    QString error;       // why the call failed, in Spanish, when not ok
};

// Client of the retailer's CFDI reception web service "wseDocRecibo" (port
// wseDocReciboSoap): its one operation RecibeCFD takes the CFDI XML as the
// text argument XMLCFD and answers a text.  SOAP 1.1 over HTTP(S) through
// the program's HTTP client; the server's certificate is verified.
class RecepcionCFD {
public:
    // The service address: the installation's setting RECEPCION_CFD_URL (a
    // trailing "?wsdl" of a WSDL location is dropped).  Tests point it elsewhere.
    static std::function<QString()> Direccion;
    // The service's namespace (setting RECEPCION_CFD_NAMESPACE).
    static std::function<QString()> EspacioNombres;

    // The SOAP request that carries the XML.
    static QByteArray Peticion(const QString &xmlCfd, const QString &espacioNombres);
    // Reads RecibeCFDResult out of an answer; a SOAP fault or an answer
    // without the result is a failure with its reason.
    static RespuestaRecepcion LeeRespuesta(long status, const QByteArray &cuerpo);
    // Sends the XML and waits for the answer.
    static RespuestaRecepcion RecibeCFD(const QString &xmlCfd);
};

}  // namespace qv::sales
