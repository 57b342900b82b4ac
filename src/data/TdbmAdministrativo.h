#pragma once

#include "database/DatabaseBuilder.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Table.h"
#include "platform/money/Currency.h"
#include "platform/money/TLetras.h"

#include <QString>
#include <QStringList>

// The central data module: the one business connection, re-pointed from the
// central database to the firm's database, the shared queries and in-memory
// tables, and the login state that every window and library routine reads.
//
// It is a passive holder: the login, the company entry and the main menu
// write the fields; everybody else reads them.  Creating it reads the central
// endpoint from the settings and stores it in both connections, without
// connecting (start-up connects them right after creating the module).
class TdbmAdministrativo {
public:
    TdbmAdministrativo();
    TdbmAdministrativo(const TdbmAdministrativo &) = delete;
    TdbmAdministrativo &operator=(const TdbmAdministrativo &) = delete;

    // The central endpoint and its login from the settings CENTRAL_SERVER
    // (empty: the embedded data folder), CENTRAL_USER and CENTRAL_PASSWORD.
    // Never shown or logged.
    static qv::database::Endpoint LeeEndpointCentral();
    // Where the central database is reached (read when the module is created).
    qv::database::Endpoint EndpointCentral;

    // Connections.
    qv::db::Connection cnnAdministrativo{QStringLiteral("cnnAdministrativo")};
    qv::db::Connection cnnEmpresaLigada{QStringLiteral("cnnEmpresaLigada")};
    // The linked company's books live in the business connection's own
    // database: its writes go through cnnAdministrativo, in the same unit of
    // work as the current company's, and cnnEmpresaLigada stays closed.
    bool LigadaEnMismaBase = false;
    qv::db::Connection &Ligada() { return LigadaEnMismaBase ? cnnAdministrativo : cnnEmpresaLigada; }

    // Shared components, all on cnnAdministrativo.
    // The login query: the active rows of a user name.  The password is not
    // part of the query: it is kept as a salted hash and verified in code.
    qv::db::Query qryBuscaUsuario{cnnAdministrativo};
    qv::db::Table tblVendedores{cnnAdministrativo, QStringLiteral("vista_vendedores_datos_completos")};
    // Amounts in words for printed documents.
    TLetras ltrAdministrativo;
    qv::db::Query qryContabilidad{cnnAdministrativo};
    qv::db::StoredProc stpTraspasoCatalogo{cnnAdministrativo};
    // The ledger movement number of an operation about to be saved (one
    // sequence for the whole firm database): the highest stored or handed
    // out plus one, taken through the numbering helper.  Outside a
    // transaction it is reserved in a short transaction of its own, so two
    // users saving at once never share it (a number whose save then fails is
    // skipped); inside the save's unit of work it is taken there.
    qint64 SiguienteNumMovimiento();
    // Pending account movements of the nómina and social-security entries.
    qv::db::MemTable vtbCuentasPend;
    // Capital amounts of the loan windows.
    qv::db::MemTable vtbCapital;

    // Login state (all zero, False or empty until a writer sets them).
    QString VersionDatos;
    bool EsAdmonSis = false;
    bool EsAdmon = false;
    bool ReciboCon = false;
    bool TieneFacturaCFD = false;
    QStringList VersionesFacturaCFD;
    QString VersionPagoSustituido;
    bool TieneFacturaCBB = false;
    bool TieneFacturaCBBDls = false;
    bool TieneReciboCBB = false;
    bool TieneCartaPorte = false;
    bool TieneRemision = false;
    bool TieneCotizacion = false;
    bool TieneComplementoPago = false;
    bool TieneCancelacion = false;
    bool TieneFactura = false;
    bool TieneNota = false;
    bool TieneNotaCFD = false;
    bool TieneNotaCBB = false;
    QString ClaveModulo;
    QString ClaveModificar;
    qv::Currency DiasPago;
    qv::Currency PorcInteres;
    int IDContador = 0;
    bool EsContador = false;
    bool EsDirector = false;
    bool EsUsuario = false;
    bool EsConfigCP = false;
    int IDUsuario = 0;
    QString SeriesUsuario;
    int IDEmpresa = 0;
    int IDEmpresaFolioPagoSustituido = 0;
    int IDPagoSustituido = 0;
    int IDCliente = 0;
    int IDUsuarioCliente = 0;
    int IDVendedor = 0;
    QString ClaveEmpresa;
    QString RazonSocial;
    QString CveEmpresa;
    QString NombreCorto;
    QString LocalidadEmpresa;
    QString EstadoEmpresa;
    QString RFCEmpresa;
    QString CURPEmpresa;
    bool TransportesPrecioDet = false;
    int IDSucursal = 0;
    QString NomSucursal;
    QString NomUsuario;
    QString UsuarioWindows;
    // The stored (hashed) password of the user row, never the typed one.
    QString PasswordUsuario;
    QString TipoUsuario;
    QString UsuarioBD;
    // The firm database's password as stored in the user row (enciphered);
    // it is deciphered only when the connection is opened.
    QString PasswordBD;
    QString Servidor;
    QString BaseDatos;
    QString ServidorNomina;
    QString UsuarioNomina;
    QString PasswordNomina;
    QString BDNomina;
    QString UsuarioADO;
    QString DataSourceADO;
    QString ModeADO;
    QString PasswordADO;
    int IDEmpresaNomina = 0;
    int IDSucursalNomina = 0;
    int NumMovimientoActual = 0;
    qv::Currency CantidadTolerancia;
    bool PreguntarSaldarFac = false;
    QString Responsable;
    QString NomCliente;
    QString TipoPersona;
    QString TipoRegimen;
    bool EsRepSico = false;
    QString NomGiro;
    QString NomSubgiro;
    qv::Currency PorcentajeIVA;
    qv::Currency PorcentajeRetISR;
    qv::Currency PorcentajeRetIVA;
    bool TieneRetenciones = false;
    QString NomReporteFac;
    QString NomReporteRem;
    QString NomReporteRec;
    QString NomRepPolCheque;
    QString NomRepPolChGde;
    bool PrecioConImpuesto = false;
    bool IEPSDesglosado = false;
    bool IEPSDesglosadoEmpresa = false;
    QString ActualizaINF;
    int DecimalesPrecio = 0;
    QString OrientacionCtes;
    bool BotonTraspaso = false;
    int NumCopias = 0;
    bool GravaIEPS = false;
    bool IVAAlGasto = false;
    int EjercicioMax = 0;
    int EjercicioMin = 0;
    bool PermiteModificar = false;
    bool PreguntarPassCP = false;
    bool PasarEjercicioActual = false;
    int NumRepEdoCtaCtes = 0;
    bool TienePrefacturas = false;
    bool NomArchivoRFC = false;
};

// The one instance, created first at start-up.
extern TdbmAdministrativo *dbmAdministrativo;
