// TF_Inutilizacao_eDoc ("Inutilização"): voids a skipped range of NF-e or NFS-e numbers at the
// tax authority and lists the ranges voided before; TF_Inutilizacao_CTe (U_Inutilizacao_CTe.h)
// is its CT-e twin. A range is recorded only once the authority voided it.
#pragma once

#include "core/forms/C_Form5.h"
#include "edoc/frame/auxiliares/Inutilizacao.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <memory>

class QComboBox;
class QToolButton;

namespace Ui {
class TF_Inutilizacao_eDoc;
}

namespace torka::ui {
class DBGrid;
class Edit;
class Label;
}

namespace torka::edoc {

class TF_Inutilizacao_eDoc : public forms::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Inutilizacao_eDoc(QWidget* owner = nullptr);
    ~TF_Inutilizacao_eDoc() override;

    // 0: NF-e; anything else: service invoices (NFS-e).
    void setarTipoInutilizacao(double pnota_servico_eletronica);
    // Checks the entry and voids the range (the body of "&Inutilizar" after its question).
    void inutiliza();
    void B_GravaClick();
    void setarProtocolo(const QString& numero_protocolo) { protocolo_ = numero_protocolo; }
    void setarRetorno(const QString& retorno_edoc) { retorno_ = retorno_edoc; }
    QString Protocolo() const { return protocolo_; }

    RoteiroInutilizacao Roteiro;  // tests hand their own transport or kit
    db::Query Q_Inutilizacoes{QStringLiteral("Data_Base")};
    db::DataSource DS_Inutilizacoes{&Q_Inutilizacoes};

    ui::SpeedButton* B_Grava = nullptr;
    ui::Edit* DBEdit1 = nullptr;  // series
    ui::Edit* DBEdit2 = nullptr;  // first number
    ui::Edit* DBEdit3 = nullptr;  // last number
    ui::Edit* DBEdit4 = nullptr;  // motive
    QComboBox* cmbOperacao = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;

protected:
    virtual TipoInutilizacao tipo() const { return nota_servico_ ? TipoInutilizacao::NFSe : TipoInutilizacao::NFe; }
    virtual FaixaInutilizacao faixa() const;
    virtual void abreHistorico();
    virtual void limpaEntrada();
    std::unique_ptr<Ui::TF_Inutilizacao_eDoc> tela;

private:
    bool nota_servico_ = false;
    QString protocolo_, retorno_;
};

} // namespace torka::edoc
