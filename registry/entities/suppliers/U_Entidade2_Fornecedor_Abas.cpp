// The supplier editor's pages of its own row besides the payment data: "Informações" (head
// office, supplier type, situation, quotation channel, fixed due days, the person's INSS and
// SEFIP data), "Recebimento" (inspection, reception form and its models), "Fiscal" and
// "Índices de desempenho". Their rules are CadastroFornecedor's; here the lists, masks and the
// enabling.
#include "registry/entities/suppliers/U_Entidade2_Fornecedor.h"

#include "core/U_TORKA.h"
#include "platform/db/Field.h"
#include "core/forms/PesquisaGlobalBase.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataNavigator.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/CoresEdicao.h"
#include "registry/entities/U_Entidade2_Detalhe.h"

#include <QStringList>

namespace torka::registry {

namespace {

// A fixed list as a statement: each row's code and text are the system's own constants.
QString ListaFixa(const std::vector<std::pair<QString, QString>>& linhas)
{
    QStringList partes;
    for (const auto& [codigo, texto] : linhas)
        partes << QStringLiteral("SELECT %1 CODIGO, '%2' DESCRICAO FROM DUAL")
                      .arg(codigo.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(codigo), texto);
    return partes.join(QStringLiteral(" UNION ALL "));
}

} // namespace

void TF_Entidade2_Fornecedor::ligaAbas()
{
    const QString base = qryFornecedor.DatabaseName();
    Q_Orgao_Sanitario.SetDatabaseName(base);
    Q_Orgao_Sanitario.SQL().SetText(QStringLiteral("SELECT CODIGO FROM TORKA_MAT.V_ORGAO_SANITARIO ORDER BY CODIGO"));
    std::vector<std::pair<QString, QString>> formas;
    for (const FormaRecepcao& f : kFormasRecepcao)
        formas.emplace_back(QLatin1String(f.codigo), QString::fromUtf8(f.texto));
    Q_FormaRecepcao.SetDatabaseName(base);
    Q_FormaRecepcao.SQL().SetText(ListaFixa(formas));
    Q_NaturezaEstabelecimento.SetDatabaseName(base);
    Q_NaturezaEstabelecimento.SQL().SetText(
        ListaFixa({{QStringLiteral("0"), QString()}, {QStringLiteral("1"), QStringLiteral("Distribuidor")},
                   {QStringLiteral("2"), QStringLiteral("Fabricante")}, {QStringLiteral("3"), QStringLiteral("Operador Logístico")},
                   {QStringLiteral("4"), QStringLiteral("Importador")}}));
    for (db::Query* q : {&Q_Orgao_Sanitario, &Q_FormaRecepcao, &Q_NaturezaEstabelecimento})
        q->Open();
    const auto lista = [this](const char* nome, db::DataSource* fonte, const char* mostra) {
        findChild<ui::DBLookupComboBox*>(QLatin1String(nome))
            ->SetList(fonte, QStringLiteral("CODIGO"), QLatin1String(mostra));
    };
    lista("DBLkCB_Orgao_Sanitario", &dsOrgaoSanitario, "CODIGO");
    lista("DBLkpCb_FormaRecepProdMat", &dsFormaRecepcao, "DESCRICAO");
    lista("cbNaturezaEstabelecimento", &dsNaturezaEstabelecimento, "DESCRICAO");
    const auto valores = [this](const char* nome, QStringList v) {
        findChild<ui::DBRadioGroup*>(QLatin1String(nome))->Values = std::move(v);
    };
    valores("cxDBRadioGroup7", {QStringLiteral("M"), QStringLiteral("P")});
    valores("rgSituacao", {QStringLiteral("A"), QStringLiteral("I")});
    valores("rgFormaEnvioCotacao", {QStringLiteral("F"), QStringLiteral("M"), QStringLiteral("W")});
    valores("rgFormaCalculoDifal", {QStringLiteral("U"), QStringLiteral("D")});
    for (const char* b : {"rgBalancoAtual", "rgBalancoUltimo", "rgBalancoPenultimo"})
        valores(b, {QStringLiteral("B"), QStringLiteral("R"), QStringLiteral("O")});
    for (const char* c : {"cbPrazoFixo", "cbRetencaoIva", "cbPrevidenciaReceitaBruta", "cbLiminarIcmsPis", "cbChequeDevolvido",
                          "cbChequeRoubado", "cbProtesto", "cbAcaoJudicial", "cbPontualidadePagtos"})
        if (auto* caixa = findChild<ui::CheckBox*>(QLatin1String(c))) {
            caixa->ValueChecked = QStringLiteral("1");
            caixa->ValueUnchecked = QStringLiteral("0");
        }
    for (const char* e : {"dbeCNPJMatriz", "dbeVendedor", "dbeOrgaoEmissorRG"})
        if (auto* edicao = findChild<ui::DBEdit*>(QLatin1String(e)))
            edicao->SetCharCase(ui::CharCase::Upper);
    findChild<ui::DBEdit*>(QStringLiteral("DBEditCodigoInspecao"))->SetMaxLength(6);
    auto* total = findChild<ui::DBEdit*>(QStringLiteral("dbeIndiceDesempenho"));
    total->setReadOnly(true);
    total->setEnabled(false);
    qryFornecedor.FieldByName(QStringLiteral("CGC_MATRIZ"))
        .SetEditMask(RetornaConfiguracao(QStringLiteral("mascara_cnpj")).AsString());
    qryFornecedor.FieldByName(QStringLiteral("NUMERO_INSCRICAO_INSS")).SetEditMask(QStringLiteral("999.99999.99-9;0;_"));
    qryFornecedor.FieldByName(QStringLiteral("CBO")).SetEditMask(QStringLiteral("9999-99;0;_"));
    findChild<ui::DBRadioGroup*>(QStringLiteral("cxDBRadioGroup7"))->OnClick = [this](QObject*) { HabilitaInspecaoSanitaria(); };
    // The purchase order's layout and the supplier type: typed by key or code, or searched (F3),
    // their descriptions shown.
    const struct {
        const char* edicao;
        const char* botao;
        const char* coluna;
        const char* descricao;
        const char* tabela;
        const char* chave;
        const char* pesquisa;
    } codigos[] = {
        {"DBEdit26", "b_layout", "ID_LAYOUT_ORDEM_COMPRA", "LAYOUT_ORDEM_COMPRA", "TORKA_MAT.LAYOUT_ORDEM_COMPRA",
         "ID_LAYOUT_ORDEM_COMPRA",
         "SELECT DESCRICAO \"Descrição\", ID_LAYOUT_ORDEM_COMPRA \"Código\" FROM TORKA_MAT.LAYOUT_ORDEM_COMPRA"},
        {"DBEdit31", "b_Tipo", "CODIGO_TIPO_FORNECEDOR", "DESCRICAO", "TORKA_MAT.TIPO_FORNECEDOR", "CODIGO_TIPO_FORNECEDOR",
         "SELECT DESCRICAO \"Descrição\", CODIGO_TIPO_FORNECEDOR \"Código\" FROM TORKA_MAT.TIPO_FORNECEDOR"},
    };
    for (const auto& c : codigos) {
        auto* edicao = findChild<ui::DBEdit*>(QLatin1String(c.edicao));
        auto* botao = findChild<ui::SpeedButton*>(QLatin1String(c.botao));
        const auto sai = [this, c] {
            if (!fornecedor.Pendente())
                return;
            const db::Field& codigo = qryFornecedor.FieldByName(QLatin1String(c.coluna));
            if (codigo.AsString().isEmpty())
                return;
            qryFornecedor.FieldByName(QLatin1String(c.descricao))
                .SetValue(RetornaCampo(QLatin1String(c.tabela), QStringLiteral("DESCRICAO"), QLatin1String(c.chave), {},
                                       codigo.Value()));
        };
        edicao->OnExit = [sai](QObject*) { sai(); };
        edicao->OnKeyDown = [botao](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && botao->isEnabled())
                botao->Click();
        };
        botao->OnClick = [this, c, edicao, sai](QObject*) {
            edicao->setFocus();
            const Variant escolhido = pesquisa({.SQL = QString::fromUtf8(c.pesquisa), .ResultField = 2});
            if (escolhido.isNull())
                return;
            if (!fornecedor.Pendente())
                qryFornecedor.Edit();
            qryFornecedor.FieldByName(QLatin1String(c.coluna)).SetValue(escolhido);
            sai();
        };
    }
    // The reception models: searched (F3) and checked on leaving.
    using Modelo = CadastroFornecedor::ModeloRecepcao;
    for (const auto& [nome, botao, modelo, coluna] :
         {std::tuple{"DBE_RecModeloArquivoFornecedor", "Btn_RecModeloArquivo", Modelo::Arquivo, "ID_LAYOUT_ARQUIVO_EXP_REC"},
          std::tuple{"DBE_RecModeloEtiquetaFornecedor", "Btn_RecModeloEtiqueta", Modelo::Etiqueta, "ID_LAYOUT_ETIQUETA_TERCEIROS"}}) {
        auto* edicao = findChild<ui::DBEdit*>(QLatin1String(nome));
        auto* pesquisaModelo = findChild<ui::SpeedButton*>(QLatin1String(botao));
        const auto sai = [this, edicao, modelo] {
            if (const std::optional<QString> r = fornecedor.ConfereModelo(modelo)) {
                edicao->setFocus();
                ui::MessageDlg(*r, ui::MsgDlgType::Warning, ui::mbOK);
                Abort();
            }
        };
        edicao->OnExit = [sai](QObject*) { sai(); };
        edicao->OnKeyDown = [pesquisaModelo](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && pesquisaModelo->isEnabled())
                pesquisaModelo->Click();
        };
        pesquisaModelo->OnClick = [this, edicao, modelo, coluna, sai](QObject*) {
            edicao->setFocus();
            const Variant escolhido =
                pesquisa({.SQL = CadastroFornecedor::PesquisaModelo(modelo),
                          .ResultField = 1,
                          .DefaultField = 2,
                          .Caption = modelo == Modelo::Arquivo ? QStringLiteral("Pesquisa Modelo Arquivo")
                                                               : QStringLiteral("Pesquisa Modelo Etiqueta")});
            if (escolhido.isNull())
                return;
            if (!fornecedor.Pendente())
                qryFornecedor.Edit();
            qryFornecedor.FieldByName(QLatin1String(coluna)).SetValue(escolhido);
            sai();
        };
    }
    for (const char* nome : {"dbeLayoutOrdemCompra", "dbeDescricaoTipo", "DBE_DescricaoModeloArquivo", "DBE_DescricaoModeloEtiqueta"})
        findChild<ui::DBEdit*>(QLatin1String(nome))->setReadOnly(true);
    // A reception form keeps only the models it uses, also on every change of page.
    auto* recepcao = findChild<ui::DBLookupComboBox*>(QStringLiteral("DBLkpCb_FormaRecepProdMat"));
    recepcao->OnCloseUp = [this](QObject*) { fornecedor.AplicaFormaRecepcao(); };
    auto* paginas = findChild<ui::PageControl*>(QStringLiteral("PageControl1"));
    const ui::NotifyEvent seguia = paginas->OnChange;
    paginas->OnChange = [this, seguia](QObject* s) {
        fornecedor.AplicaFormaRecepcao();
        if (seguia)
            seguia(s);
    };
}

void TF_Entidade2_Fornecedor::mostraAbas()
{
    const bool pessoa = entidade_.qryEntidade.FieldByName(QStringLiteral("TIPO_ENTIDADE")).AsString() == u"F";
    findChild<QWidget*>(QStringLiteral("Panel8"))->setVisible(pessoa);
    const bool folha = RetornaConfiguracao(QStringLiteral("utiliza_folha_pagamento")).AsInteger() == 1;
    findChild<QWidget*>(QStringLiteral("gbSefip"))
        ->setVisible(folha && qryFornecedor.FieldByName(QStringLiteral("TIPO_PESSOA")).AsString() == u"F");
    if (auto* paginas = findChild<ui::PageControl*>(QStringLiteral("PageControl1")))
        paginas->SetActivePage(findChild<ui::TabSheet*>(QStringLiteral("tsInformacoes")));
}

void TF_Entidade2_Fornecedor::HabilitaInspecaoSanitaria()
{
    const bool materiaPrima = findChild<ui::DBRadioGroup*>(QStringLiteral("cxDBRadioGroup7"))->ItemIndex() == 1;
    auto* sif = findChild<ui::DBEdit*>(QStringLiteral("DBEditCodigoInspecao"));
    sif->setEnabled(materiaPrima);
    sif->SetColor(materiaPrima ? kCorJanela : kCorBotao);
    findChild<QWidget*>(QStringLiteral("DBLkCB_Orgao_Sanitario"))->setEnabled(materiaPrima);
}

} // namespace torka::registry
