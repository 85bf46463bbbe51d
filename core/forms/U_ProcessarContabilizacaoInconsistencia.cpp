#include "core/forms/U_ProcessarContabilizacaoInconsistencia.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Negocio.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

namespace torka::forms {

namespace {
TF_ProcessarContabilizacaoInconsistencia::Impressora& impressora() {
    static TF_ProcessarContabilizacaoInconsistencia::Impressora instalada;
    return instalada;
}
} // namespace

void TF_ProcessarContabilizacaoInconsistencia::DefineImpressora(Impressora nova) { impressora() = std::move(nova); }

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* owner)
    : TF_Single_Form5(owner) {
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    SetCaption(QStringLiteral("Inconsistências Contábeis"));
    resize(760, 420);
    B_Imprime = ToolBar1->AddButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                    QStringLiteral("Imprimir o relatório"), 65);
    B_Imprime->OnClick = [this](QObject* sender) { B_ImprimeClick(sender); };
    Q_Inconsistencia.Name = QStringLiteral("Q_Inconsistencia");
    Q_Inconsistencia.SQL().SetText(QStringLiteral(
        "SELECT I.*, SUBSTR(I.DESCRICAO_ERRO, 1, 250) DESCRICAO\n"
        "  FROM TORKA_FIS.INCONSISTENCIA_CONTABILIZACAO I\n"
        " ORDER BY I.DATA, I.ESPECIE"));
    cxGrid1 = Add<ui::CxGrid>(QStringLiteral("cxGrid1"), this);
    AlinhaCliente(cxGrid1);
    cxGrid1DBTableView1 = cxGrid1->CreateTableView(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->SetDataSource(&DS_Inconsistencia);
    struct Coluna {
        const char* nome;
        const char* campo;
        const char* titulo;
        int largura;
    };
    static const Coluna kColunas[] = {
        {"cxGrid1DBTableView1CODIGO_EMPRESA", "CODIGO_EMPRESA", "Empresa", 70},
        {"cxGrid1DBTableView1DATA", "DATA", "Data", 80},
        {"cxGrid1DBTableView1CHAVE", "CHAVE", "Chave", 90},
        {"cxGrid1DBTableView1ESPECIE", "ESPECIE", "Espécie", 70},
        {"cxGrid1DBTableView1DOCUMENTO", "DOCUMENTO", "Documento", 90},
        {"cxGrid1DBTableView1DESCRICAO", "DESCRICAO", "Descrição", 330},
    };
    for (const Coluna& coluna : kColunas)
        cxGrid1DBTableView1
            ->CreateColumn(QString::fromLatin1(coluna.nome), QString::fromLatin1(coluna.campo), QString::fromUtf8(coluna.titulo))
            ->SetWidth(coluna.largura);
    cxGrid1DBTableView1->Columns(0)->SetFooterSummary(ui::SummaryKind::Count, QStringLiteral("Total:,0"));
    cxGrid1DBTableView1->SetFooterVisible(true);
    cxGrid1DBTableView1->Model()->ReadOnly = true;
    OnCreate = [this](QObject* sender) { FormCreate(sender); };
    OnShow = [this](QObject* sender) { FormShow(sender); };
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject* sender) {
    TF_Single_Form5::FormCreate(sender);
    sEmpresaContabil = RetornaNomeEmpresa(RetornaEmpresa().AsFloat());
    const QString hoje = DateToStr(DataServidor());
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(QObject* sender) { TF_Single_Form5::FormShow(sender); }

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*) {
    if (!impressora()) throw Exception(QStringLiteral("Impressão de relatórios indisponível."));
    impressora()(*this);
}

} // namespace torka::forms
