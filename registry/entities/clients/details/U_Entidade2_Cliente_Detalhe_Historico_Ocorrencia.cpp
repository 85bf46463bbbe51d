#include "registry/entities/clients/details/U_Entidade2_Cliente_Detalhe_Historico_Ocorrencia.h"

#include "ui_U_Entidade2_Cliente_Detalhe_Historico_Ocorrencia.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"
#include "registry/entities/clients/details/CobrancaCliente.h"

namespace torka::registry {

TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia(
    QWidget* owner, OcorrenciasCliente& o)
    : TF_DetailGrid2(owner), ocorrencias(o)
{
    Ui_TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Entidade2_Cliente_Detalhe_Historico_Ocorrencia"));
    SetCaption(QStringLiteral("Detalhes Ocorrência"));
    dbrgTipoConsulta = tela.dbrgTipoConsulta;
    dbcbMotivo = tela.dbcbMotivo;
    dbmHistorico = tela.dbmHistorico;
    tela.dbeArquivo->setReadOnly(true);
    dbrgTipoConsulta->Values = {QStringLiteral("E"), QStringLiteral("S"), QStringLiteral("P"),
                                QStringLiteral("Z"), QStringLiteral("B"), QStringLiteral("O")};
    carregaMotivos();
    ui::UiBinder(*this).DataSource(QStringLiteral("dsOcorrencia"), &ocorrencias.lista.ds).Apply();
    B_AnexarArquivo = ToolBar1->AddButton(QStringLiteral("B_AnexarArquivo"), QStringLiteral("&Anexar Arquivo"), {}, 100);
    B_AnexarArquivo->OnClick = [this](QObject* s) { B_AnexarArquivoClick(s); };
    dbrgTipoConsulta->OnClick = [this](QObject*) { AtualizaControles(); };
    OnShow = [this](QObject* s) {
        EditorDeRegistro::FormShow(s);
        carregaMotivos();
        AtualizaControles();
    };
}

void TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::carregaMotivos()
{
    db::Query q(ocorrencias.lista.q.DatabaseName());
    q.SQL().SetText(QStringLiteral("SELECT CODIGO_MOTIVO_OCORRENCIA, DESCRICAO_MOTIVO_OCORRENCIA FROM "
                                   "TORKA_FIN.V_MOTIVO_OCORRENCIA_SCPC_BV ORDER BY DESCRICAO_MOTIVO_OCORRENCIA"));
    q.Open();
    QStringList nomes{QString()};
    QStringList codigos{QStringLiteral("0")};
    for (; !q.Eof(); q.Next()) {
        codigos << q.Fields(0).AsString();
        nomes << q.Fields(1).AsString();
    }
    dbcbMotivo->SetItems(nomes, codigos);
}

void TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::AtualizaControles()
{
    const db::Query& q = ocorrencias.lista.q;
    const QString tipo = q.FieldByName(QStringLiteral("TIPO_CONSULTA")).AsString();
    dbcbMotivo->setEnabled(tipo == u"B");
    dbmHistorico->setReadOnly(!ocorrencias.HistoricoEditavel());
    B_AnexarArquivo->setEnabled(q.FieldByName(QStringLiteral("NOME_ARQUIVO")).IsNull());
}

void TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::B_AnexarArquivoClick(QObject*)
{
    if (!B_AnexarArquivo->isEnabled())
        return;
    ocorrencias.AnexaArquivo();
    AtualizaControles();
}

void TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::Adiciona() { NovoRegistro(ocorrencias.lista.q); }

void TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::Modifica()
{
    if (!ocorrencias.lista.q.IsEmpty())
        AlteraRegistro(ocorrencias.lista.q);
}

} // namespace torka::registry

#include "moc_U_Entidade2_Cliente_Detalhe_Historico_Ocorrencia.cpp"
