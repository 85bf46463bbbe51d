#include "finance/receivables/receipts/screens/U_Recebimento_Titulo_Conversao_Detalhe.h"

#include "ui_U_Recebimento_Titulo_Conversao_Detalhe.h"

#include "core/U_TORKA.h"
#include "finance/receivables/receipts/screens/PesquisasRecebimento.h"
#include "platform/ui/UiBinder.h"

namespace torka::receivables::receipts {

namespace {

QString texto(const Variant& v) { return v.isNull() ? QString() : v.AsString(); }
Variant numero(const QString& t) { return t.trimmed().isEmpty() ? Variant() : Variant(t.trimmed().toDouble()); }
double quantia(const ui::NumberEdit* e)
{
    const Variant v = e->Value();
    return v.isNull() ? 0.0 : v.AsFloat();
}
Variant dia(const std::optional<QDate>& d) { return d ? Variant(DateTime::fromQDate(*d)) : Variant(); }
std::optional<QDate> dataDe(const ui::DateEdit* e)
{
    const Variant d = e->Date();
    return d.isNull() ? std::nullopt : std::optional<QDate>(d.AsDateTime().toQDate());
}

// A code edit with its description beside it: filled when the screen shows and each time
// the code is left or chosen in its search. An empty or unknown code leaves it empty.
std::function<void()> descricao(ui::Edit* campo, ui::Label* rotulo, const QString& tabela, const QString& coluna,
                                const QString& chave, bool numerico)
{
    auto preenche = [=] {
        const QString codigo = campo->text().trimmed();
        const Variant d = codigo.isEmpty() ? Variant()
                                           : RetornaCampo(tabela, coluna, chave, QString(),
                                                          numerico ? Variant(codigo.toDouble()) : Variant(codigo));
        rotulo->setText(texto(d));
    };
    preenche();
    campo->OnExit = [preenche](QObject*) { preenche(); };
    return preenche;
}

} // namespace

TF_Recebimento_Titulo_Conversao_Detalhe::TF_Recebimento_Titulo_Conversao_Detalhe(const NovoTitulo& titulo,
                                                                                 QWidget* owner, bool novo)
    : forms::TFilter(owner), tela_(new Ui_TF_Recebimento_Titulo_Conversao_Detalhe), titulo_(titulo), novo_(novo)
{
    tela_->setupUi(this);
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Conversao_Detalhe"));
    ui::UiBinder(*this).Apply();
    DBEdit11 = tela_->DBEdit11;
    DBEdit30 = tela_->DBEdit30;
    DBEdit12 = tela_->DBEdit12;
    DBEdit1 = tela_->DBEdit1;
    DBEdit3 = tela_->DBEdit3;
    DBEdit13 = tela_->DBEdit13;
    AdrockDBDateTimeEdit1 = tela_->AdrockDBDateTimeEdit1;
    AdrockDBDateTimeEdit2 = tela_->AdrockDBDateTimeEdit2;
    AdrockDBDateTimeEdit3 = tela_->AdrockDBDateTimeEdit3;
    DBDateEdit4 = tela_->DBDateEdit4;
    DBEdit4 = tela_->DBEdit4;
    DBEdit5 = tela_->DBEdit5;
    DBEdit6 = tela_->DBEdit6;
    DBEdit7 = tela_->DBEdit7;
    DBEdit9 = tela_->DBEdit9;
    DBEdit10 = tela_->DBEdit10;
    // "Origem" has no data source: it shows no value.
    tela_->AdrockDBRadioGroup1->setEnabled(false);
    tela_->DBEdit2->setReadOnly(true);
    DBEdit6->SetDisplayFormat(QStringLiteral(",0.0000"));
    for (ui::Edit* e : {DBEdit11, DBEdit30, tela_->DBEdit16, DBEdit3, tela_->DBEdit8, tela_->DBEdit27, DBEdit13})
        e->SetNumbersOnly(true);
    const Variant plano = RetornaConfiguracao(QStringLiteral("PLANO_CONTAS_UNIFICADO"));
    const bool unificado = !plano.isNull() && plano.AsInteger() != 0;
    tela_->Label4->setText(unificado ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));

    DBEdit11->setText(titulo.empresaLocal ? QString::number(titulo.empresaLocal) : QString());
    DBEdit30->setText(titulo.empresa ? QString::number(titulo.empresa) : QString());
    DBEdit12->setText(titulo.especie);
    DBEdit1->setText(titulo.numero);
    tela_->DBEdit16->setText(texto(titulo.representante));
    tela_->DBEdit2->setText(texto(titulo.cliente));
    DBEdit3->setText(texto(titulo.empenho));
    tela_->DBEdit8->setText(texto(titulo.especieCobranca));
    tela_->DBEdit27->setText(texto(titulo.banco));
    AdrockDBDateTimeEdit1->SetDate(dia(titulo.emissao));
    AdrockDBDateTimeEdit2->SetDate(dia(titulo.vencimentoOriginal ? titulo.vencimentoOriginal : titulo.vencimento));
    AdrockDBDateTimeEdit3->SetDate(dia(titulo.vencimento));
    DBEdit13->setText(texto(titulo.indice));
    DBEdit4->SetValue(Variant(titulo.valor.toDouble()));
    DBEdit5->SetValue(Variant(titulo.multa));
    DBEdit6->SetValue(Variant(titulo.moraDiaria));
    DBEdit7->SetValue(Variant(titulo.desconto));
    DBDateEdit4->SetDate(dia(titulo.dataDesconto));
    DBDateEdit4->setEnabled(titulo.desconto != 0);
    DBEdit10->setText(titulo.numeroBanco);
    DBEdit9->SetValue(Variant(titulo.despesas.toDouble()));
    tela_->DBMemo1->SetText(titulo.observacao);
    tela_->DBText1->setText(titulo.chave != 0 ? QString::number(titulo.chave, 'f', 0) : QString());

    const QString empresa = QStringLiteral("TORKA_FIS.EMPRESA");
    const QString razao = QStringLiteral("RAZAO_SOCIAL");
    const QString codigoEmpresa = QStringLiteral("CODIGO_EMPRESA");
    const auto local = descricao(DBEdit11, tela_->DBText23, empresa, razao, codigoEmpresa, true);
    const auto daEmpresa = descricao(DBEdit30, tela_->Label42, empresa, razao, codigoEmpresa, true);
    const auto especie = descricao(DBEdit12, tela_->DBText10, QStringLiteral("TORKA_FIN.ESPECIE_TITULO"),
                                   QStringLiteral("DESCRICAO_ESPECIE_TITULO"), QStringLiteral("CODIGO_ESPECIE"), false);
    const auto agente = descricao(tela_->DBEdit16, tela_->DBText5, QStringLiteral("TORKA_FIN.REPRESENTANTE"), razao,
                                  QStringLiteral("CODIGO_REPRESENTANTE"), true);
    descricao(tela_->DBEdit2, tela_->Label30, QStringLiteral("TORKA_FIN.CLIENTE"), razao, QStringLiteral("CODIGO_CLIENTE"),
              true);
    const auto empenho = descricao(DBEdit3, tela_->DBText3, QStringLiteral("TORKA_GER.EMPENHO"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("CODIGO_EMPENHO"), true);
    const auto cobranca = descricao(tela_->DBEdit8, tela_->DBText4, QStringLiteral("TORKA_FIN.ESPECIE_COBRANCA"),
                                    QStringLiteral("DESCRICAO"), QStringLiteral("ID_ESPECIE_COBRANCA"), true);
    const auto banco = descricao(tela_->DBEdit27, tela_->Label36, QStringLiteral("TORKA_FIN.BANCO"), QStringLiteral("NOME"),
                                 QStringLiteral("CODIGO_BANCO"), true);
    const auto descricaoIndice = descricao(DBEdit13, tela_->DBText11, QStringLiteral("TORKA_FIN.INDICE"),
                                           QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_INDICE"), true);
    // The index's mask formats the value, the fine and the expenses.
    const auto indice = [this, descricaoIndice] {
        descricaoIndice();
        const QString codigo = DBEdit13->text().trimmed();
        const Variant mascara = codigo.isEmpty() ? Variant()
                                                 : RetornaCampo(QStringLiteral("TORKA_FIN.INDICE"), QStringLiteral("MASCARA"),
                                                                QStringLiteral("CODIGO_INDICE"), QString(),
                                                                Variant(codigo.toDouble()));
        const QString formato = mascara.isNull() || mascara.AsString().isEmpty() ? QStringLiteral(",0.00") : mascara.AsString();
        for (ui::NumberEdit* e : {DBEdit4, DBEdit5, DBEdit9})
            e->SetDisplayFormat(formato);
    };
    indice();
    DBEdit13->OnExit = [indice](QObject*) { indice(); };

    LigaPesquisa(tela_->b_Local, DBEdit11, PesquisaRecebimento::Empresa, {}, local);
    LigaPesquisa(tela_->b_empresa, DBEdit30, PesquisaRecebimento::Empresa, {}, daEmpresa);
    LigaPesquisa(tela_->B_Especie, DBEdit12, PesquisaRecebimento::EspecieTitulo, {}, especie);
    LigaPesquisa(tela_->b_representante, tela_->DBEdit16, PesquisaRecebimento::Representante, {}, agente);
    // Under a unified chart the commitment is a ledger account of the title's company.
    LigaPesquisa(tela_->b_empenho, DBEdit3, unificado ? PesquisaRecebimento::EmpenhoUnificado : PesquisaRecebimento::Empenho,
                 [this] { return DBEdit30->text().trimmed().toInt(); }, empenho);
    LigaPesquisa(tela_->b_Especie_Cobranca, tela_->DBEdit8, PesquisaRecebimento::EspecieCobranca, {}, cobranca);
    LigaPesquisa(tela_->b_banco, tela_->DBEdit27, PesquisaRecebimento::Banco, {}, banco);
    LigaPesquisa(tela_->b_indice, DBEdit13, PesquisaRecebimento::Indice, {}, indice);

    AdrockDBDateTimeEdit2->OnExit = [this](QObject*) { AdrockDBDateTimeEdit2Exit(); };
    DBEdit7->OnEnter = [this](QObject*) { DBEdit7Enter(); };
    DBDateEdit4->OnEnter = [this](QObject*) { DBDateEdit4Enter(); };
    B_OK->OnClick = [this](QObject*) {
        SetModalResult(ui::mrOk);
        if (!IsModal())
            Close();
    };
}

TF_Recebimento_Titulo_Conversao_Detalhe::~TF_Recebimento_Titulo_Conversao_Detalhe() { delete tela_; }

void TF_Recebimento_Titulo_Conversao_Detalhe::AdrockDBDateTimeEdit2Exit()
{
    if (!novo_)
        return;
    // A new title falls due on its original due date; the due date is not typed apart.
    AdrockDBDateTimeEdit3->SetDate(AdrockDBDateTimeEdit2->Date());
    AdrockDBDateTimeEdit3->setEnabled(false);
    DBEdit13->setFocus();
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit7Enter() { DBDateEdit4->setEnabled(true); }

void TF_Recebimento_Titulo_Conversao_Detalhe::DBDateEdit4Enter()
{
    if (quantia(DBEdit7) != 0)
        return;
    DBDateEdit4->SetDate(Variant());
    DBEdit9->setFocus();
    DBDateEdit4->setEnabled(false);
}

NovoTitulo TF_Recebimento_Titulo_Conversao_Detalhe::Titulo() const
{
    NovoTitulo n = titulo_;
    const auto inteiro = [](const ui::Edit* e) { return e->text().trimmed().toInt(); };
    n.empresaLocal = inteiro(DBEdit11);
    n.empresa = inteiro(DBEdit30);
    n.especie = DBEdit12->text().trimmed();
    n.numero = DBEdit1->text().trimmed();
    n.representante = numero(tela_->DBEdit16->text());
    n.empenho = numero(DBEdit3->text());
    n.especieCobranca = numero(tela_->DBEdit8->text());
    n.banco = numero(tela_->DBEdit27->text());
    n.emissao = dataDe(AdrockDBDateTimeEdit1);
    n.vencimentoOriginal = dataDe(AdrockDBDateTimeEdit2);
    n.vencimento = dataDe(AdrockDBDateTimeEdit3);
    // A due date never typed is the original one.
    if (!n.vencimento)
        n.vencimento = n.vencimentoOriginal;
    n.indice = numero(DBEdit13->text());
    n.valor = Currency::fromDouble(quantia(DBEdit4)).roundTo(2);
    n.multa = quantia(DBEdit5);
    n.moraDiaria = quantia(DBEdit6);
    n.desconto = quantia(DBEdit7);
    n.dataDesconto = n.desconto != 0 ? dataDe(DBDateEdit4) : std::nullopt;
    n.numeroBanco = DBEdit10->text();
    n.despesas = Currency::fromDouble(quantia(DBEdit9)).roundTo(2);
    n.observacao = tela_->DBMemo1->Text().left(1024);
    return n;
}

} // namespace torka::receivables::receipts

#include "moc_U_Recebimento_Titulo_Conversao_Detalhe.cpp"
