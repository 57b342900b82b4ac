#pragma once

#include "parties/TfrmBusquedaClientes.h"
#include "ui_TfrmBusquedaClientes.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace qv::test {

// The customer search a window's button has just opened, checked for the
// caller key and currency it was given, closes with the customer of
// `entrada` ("NAME - NUMBER") chosen, as a person does.
inline void eligeEnBusquedaClientes(const QString &origen, int idMoneda, const QString &entrada) {
    QPointer<TfrmBusquedaClientes> b = frmBusquedaClientes;
    ASSERT_FALSE(b.isNull());
    EXPECT_EQ(b->Origen, origen);
    EXPECT_EQ(b->IDMoneda, idMoneda);
    EXPECT_TRUE(b->windowTitle().contains(QStringLiteral("  -  BÚSQUEDA DE CLIENTES ")));
    const int i = b->ui->cbxNomCliente->findText(entrada);
    ASSERT_GE(i, 0) << entrada.toStdString();
    b->ui->cbxNomCliente->setCurrentIndex(i);
    QTest::mouseClick(b->ui->btnSalida, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace qv::test
