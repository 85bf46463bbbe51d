// TF_eDocSetaChaveNFSe ("Informe Chave NFSe"): the verification key of a service invoice the
// municipality accepted but whose reply lacked the key, typed by hand; "&OK" marks the rejected
// RPS as sent in the e-document server's own table (TabelaNFSe).
#pragma once

#include "core/forms/C_Filter.h"

#include <QDate>

#include <functional>
#include <memory>

class QLabel;

namespace Ui {
class TF_eDocSetaChaveNFSe;
}

namespace torka::ui {
class Edit;
}

namespace torka::edoc {

class TabelaNFSe;

class TF_eDocSetaChaveNFSe : public forms::TFilter {
    Q_OBJECT
public:
    explicit TF_eDocSetaChaveNFSe(QWidget* owner = nullptr);
    ~TF_eDocSetaChaveNFSe() override;

    // The company whose municipality (IBGE code of TORKA_FIS.EMPRESA) ends the protocol.
    int codigoEmpresa = 0;
    // The server's table; the ODBC data source "EdocNFSe" unless a caller gives another.
    std::unique_ptr<TabelaNFSe> tabela;
    // Today, the authorisation date written.
    std::function<QDate()> hoje = [] { return QDate::currentDate(); };

    // Checks the key, writes it and closes with OK; errors of the update are raised.
    void B_OKClick();

    ui::Edit* edChave = nullptr;
    ui::Edit* edNFSe = nullptr;
    QLabel* lblDica = nullptr;

private:
    int codigoMunicipio() const;

    std::unique_ptr<Ui::TF_eDocSetaChaveNFSe> tela;
};

// The screen shown modally for the invoice (RPS) number of the company's service invoice; true
// when the key was applied. The NFS-e manager's entry point.
bool InformarChaveNFSe(QWidget* owner, const QString& numeroNFSe, int codigoEmpresa);

} // namespace torka::edoc
