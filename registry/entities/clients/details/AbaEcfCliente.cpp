#include "registry/entities/clients/details/AbaEcfCliente.h"

#include "ui_AbaEcfCliente.h"

#include "platform/db/Field.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "registry/entities/clients/CadastroCliente.h"
#include "registry/entities/clients/details/LigacaoAbaCliente.h"
#include "registry/entities/clients/details/PdvCliente.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace torka::registry {

AbaEcfCliente::AbaEcfCliente(QWidget* parent, CadastroCliente& c) : QWidget(parent), cliente(c)
{
    Ui_AbaEcfCliente tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("tsEcf"));
    cbExportarParaModuloPDV = tela.cbExportarParaModuloPDV;
    edtDescontoVendaECF = tela.edtDescontoVendaECF;
    chkDiasFixos = tela.chkDiasFixos;
    rdgTipoMes = tela.rdgTipoMes;
    edtDiasPermitidos = tela.edtDiasPermitidos;
    rdgDiasSemana = {tela.cbDia0, tela.cbDia1, tela.cbDia2, tela.cbDia3, tela.cbDia4, tela.cbDia5, tela.cbDia6};
    for (ui::DBCheckBox* b : {cbExportarParaModuloPDV, chkDiasFixos}) {
        b->ValueChecked = QStringLiteral("1");
        b->ValueUnchecked = QStringLiteral("0");
    }
    rdgTipoMes->Values = {QStringLiteral("M"), QStringLiteral("S")};
    LigaAbaAoCliente(parent, this, cliente.dsCliente);
    // The export is asked before the box changes: a refusal leaves it as it was.
    cbExportarParaModuloPDV->installEventFilter(this);
    cbExportarParaModuloPDV->OnClick = [this](QObject*) {
        edtDescontoVendaECF->setReadOnly(!HabilitaDesabilitaECF(cliente, cbExportarParaModuloPDV->isChecked()));
    };
    chkDiasFixos->OnClick = [this](QObject*) { aplicaDiasFixos(); };
    rdgTipoMes->OnClick = [this](QObject*) { aplicaDiasFixos(); };
    edtDiasPermitidos->OnKeyDown = [](QObject*, int& tecla, Qt::KeyboardModifiers) {
        const QChar c = tecla == Qt::Key_Backspace                        ? QChar(8)
                        : (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) ? QChar(13)
                        : (tecla >= 0x20 && tecla <= 0x7e)                 ? QChar(tecla)
                                                                           : QChar();
        if (!c.isNull() && !AceitaTeclaDiasPermitidos(c))
            tecla = 0;
    };
    for (ui::CheckBox* dia : rdgDiasSemana)
        dia->OnClick = [this](QObject*) { gravaDiasSemana(); };
    Atualiza();
}

void AbaEcfCliente::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Atualiza();
}

bool AbaEcfCliente::eventFilter(QObject* alvo, QEvent* evento)
{
    const bool muda = (evento->type() == QEvent::MouseButtonPress &&
                       static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) ||
                      (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Space);
    if (alvo == cbExportarParaModuloPDV && muda && cbExportarParaModuloPDV->isEnabled() && !PermiteDesabilitarECF(cliente))
        return true;
    return QWidget::eventFilter(alvo, evento);
}

void AbaEcfCliente::Atualiza()
{
    const db::Query& q = cliente.qryCliente;
    if (!q.Active())
        return;
    edtDescontoVendaECF->setReadOnly(q.FieldByName(QStringLiteral("EXPORTAR_MODULO_PDV")).AsInteger() != 1);
    const QString dias = q.FieldByName(QStringLiteral("DIAS_SEMANA_PERMITIDOS")).AsString();
    for (int i = 0; i < 7; ++i)
        rdgDiasSemana[i]->setChecked(i < dias.size() && dias.at(i) == u'1');
    aplicaDiasFixos();
}

void AbaEcfCliente::aplicaDiasFixos()
{
    const bool fixos = chkDiasFixos->isChecked();
    rdgTipoMes->setEnabled(fixos);
    const QString tipo = cliente.qryCliente.FieldByName(QStringLiteral("TIPO_DIAS_PERMITIDOS")).AsString();
    edtDiasPermitidos->setEnabled(fixos && tipo == u"M");
    for (ui::CheckBox* dia : rdgDiasSemana)
        dia->setEnabled(fixos && tipo == u"S");
}

QString AbaEcfCliente::FlagsDias(const std::array<bool, 7>& dias)
{
    QString flags;
    for (bool d : dias)
        flags += d ? u'1' : u'0';
    return flags;
}

void AbaEcfCliente::gravaDiasSemana()
{
    std::array<bool, 7> dias{};
    for (int i = 0; i < 7; ++i)
        dias[i] = rdgDiasSemana[i]->isChecked();
    db::Query& q = cliente.qryCliente;
    if (q.State() != db::DataSetState::Edit && q.State() != db::DataSetState::Insert)
        q.Edit();
    q.FieldByName(QStringLiteral("DIAS_SEMANA_PERMITIDOS")).SetAsString(FlagsDias(dias));
}

} // namespace torka::registry
