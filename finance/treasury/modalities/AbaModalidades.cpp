/*
 * Drives the tab that lists a title's payment modalities and opens one shared screen to add,
 * change or delete them. The host editor supplies the title and its state through callbacks, each
 * of which may be left unset. Abre reads them, opens the rows, works out the situation and sets
 * the buttons and the wallet label from it; it runs again after the screen has been used. The rows
 * live in dados, which the grid and the screen share.
 */
#include "finance/treasury/modalities/AbaModalidades.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/values/Format.h"

namespace torka::modalidades {

// An aggregate without GROUP BY returns one row even when nothing matches, and NVL turns its null
// sum into 0, so the field is read without testing for an empty result.
double PagoForaDeModalidade(double sequencialTitulo)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("/* PRG #6101 */ SELECT NVL(SUM(VALOR), 0) FROM TORKA_FIN.PAGAMENTO_TITULO "
                                   "WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO AND ID_TITULO_PAGAR_MODALIDADE IS NULL"));
    q.ParamByName(QStringLiteral("TITULO")).SetAsFloat(sequencialTitulo);
    q.Open();
    return q.Fields(0).AsFloat();
}

// Controls left null are skipped. The callbacks are assigned only after construction, so nothing
// is opened here.
AbaModalidades::AbaModalidades(QWidget* editor, const Controles& controles) : QObject(editor), editor_(editor), c_(controles)
{
    if (c_.DBGrid3) {
        c_.DBGrid3->SetDataSource(&dados.DS_Titulo_Modalidade);
        std::vector<ui::GridColumn> colunas;
        for (const auto& [campo, titulo] : {std::pair{"CODIGO_BANCO_MODALIDADE", "Banco"},
                                            {"MODALIDADE_PAGAMENTO", "Modalidade"},
                                            {"DESCRICAO_MODALIDADE", "Descrição"},
                                            {"VALOR", "Valor"},
                                            {"CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor"},
                                            {"CODIGO_AGENCIA_FORNECEDOR", "Agencia Fornecedor"},
                                            {"DIGITO_AGENCIA_FORNECEDOR", "Dígito"},
                                            {"CONTA_CORRENTE_FORNECEDOR", "CC Fornecedor"},
                                            {"DIGITO_CONTA_FORNECEDOR", "Dígito"}})
            colunas.push_back(ui::GridColumn::Of(campo, titulo, 0));
        c_.DBGrid3->SetColumns(std::move(colunas));
        // Rows are changed through the screen, which a double click opens, not in the cells.
        c_.DBGrid3->SetReadOnly(true);
        ui::ConnectHandler(c_.DBGrid3, &QAbstractItemView::doubleClicked, this, [this] { Modifica(); });
    }
    if (c_.SpeedButton1) c_.SpeedButton1->OnClick = [this](QObject*) { Adiciona(); };
    if (c_.SpeedButton2) c_.SpeedButton2->OnClick = [this](QObject*) { Modifica(); };
    if (c_.SpeedButton3) c_.SpeedButton3->OnClick = [this](QObject*) { Exclui(); };
}

// The QPointer becomes null if the screen was destroyed earlier, so it is not deleted twice.
AbaModalidades::~AbaModalidades() { delete tela_; }

// Apart from utiliza_devolucao, the values come from the title last handed to dados.Abre, so Abre
// has to run before the screen is first built.
TF_Titulo_Pagar_Detalhe_Modalidade::DadosTitulo AbaModalidades::DadosDaTela() const
{
    TF_Titulo_Pagar_Detalhe_Modalidade::DadosTitulo d;
    d.codigoFornecedor = dados.Titulo().codigoFornecedor;
    d.codigoFavorecido = dados.Titulo().codigoFavorecido;
    d.utiliza_devolucao = utiliza_devolucao;
    d.favorecido = dados.Titulo().favorecido;
    d.codigoEmpresaLocal = dados.Titulo().codigoEmpresaLocal;
    d.observacaoPagfor = dados.Titulo().observacaoPagfor;
    d.fonteTitulo = dados.Titulo().fonteTitulo;
    return d;
}

void AbaModalidades::Abre()
{
    TituloDaModalidade t = Titulo ? Titulo() : TituloDaModalidade{};
    dados.Abre(t);
    db::Query& q = dados.Q_Titulo_Modalidade;
    const bool haLinhas = !q.IsEmpty();
    // The totals are read from the current row as columns of the query, not summed here; an empty
    // list counts as 0.
    const double lancado = haLinhas ? q.FieldByName(QStringLiteral("VALOR_TOTAL_LANCADO")).AsFloat() : 0;
    const double rejeitado = haLinhas ? q.FieldByName(QStringLiteral("VALOR_TOTAL_REJEITADO")).AsFloat() : 0;
    const double liquido = LiquidoHoje ? LiquidoHoje() : t.valorLiquido;
    situacao = CalculaSituacao(liquido, PagoForaDeModalidade(t.sequencial), haLinhas, lancado, rejeitado,
                               TituloBaixado && TituloBaixado());
    // A locked title disables adding whatever the situation says. Otherwise the button follows the
    // situation, except when adding is allowed but the entry note is closed: then it keeps the
    // state it had.
    if (c_.SpeedButton1 && SoAlteracao && SoAlteracao())
        c_.SpeedButton1->setEnabled(false);
    else if (c_.SpeedButton1 && !(situacao.adicionaHabilitado && NotaEntradaFechada && NotaEntradaFechada()))
        c_.SpeedButton1->setEnabled(situacao.adicionaHabilitado);
    if (c_.SpeedButton2) c_.SpeedButton2->setEnabled(haLinhas);
    if (c_.SpeedButton3) c_.SpeedButton3->setEnabled(haLinhas);
    // Shows the newly worked out value when the situation changes it, else the stored one, or 0
    // without that callback.
    const double carteira = situacao.valorCarteiraMuda ? situacao.valorCarteira
                                                       : (ValorCarteiraGravado ? ValorCarteiraGravado() : 0);
    if (c_.lblValorCarteira)
        c_.lblValorCarteira->setText(FormatFloat(QStringLiteral("##,###,##0.00"), carteira));
    // The payee can be changed only while the title has no modality rows.
    if (FavorecidoAlteravel)
        FavorecidoAlteravel(!haLinhas);
}

// Built on first use and then reused; if it has been destroyed meanwhile, the null QPointer makes
// the next call build another.
TF_Titulo_Pagar_Detalhe_Modalidade* AbaModalidades::Tela()
{
    if (!tela_)
        tela_ = ui::NewForm<TF_Titulo_Pagar_Detalhe_Modalidade>(editor_, dados, DadosDaTela());
    return tela_;
}

void AbaModalidades::Adiciona()
{
    // The title is saved first; if that throws, the screen does not open.
    if (GravaTitulo)
        GravaTitulo();
    Tela()->NovoRegistro(dados.Q_Titulo_Modalidade);
    Abre();
}

void AbaModalidades::Modifica()
{
    // Tested here as well because a double click or a direct call does not pass through the
    // button's enabled state.
    if (dados.Q_Titulo_Modalidade.IsEmpty())
        return;
    Tela()->AlteraRegistro(dados.Q_Titulo_Modalidade);
    Abre();
}

void AbaModalidades::Exclui()
{
    if (dados.Q_Titulo_Modalidade.IsEmpty())
        return;
    Tela()->ExcluiRegistro(dados.Q_Titulo_Modalidade);
    // The deleted row may have changed the totals, so the buttons, the wallet value and the payee
    // lock are worked out again.
    Abre();
}

} // namespace torka::modalidades

#include "moc_AbaModalidades.cpp"
