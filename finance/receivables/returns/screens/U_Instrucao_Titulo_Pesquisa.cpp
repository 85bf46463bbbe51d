// The instruction screen's title search: the base statement of the mode and the period, the
// typed filter bound as a value, the titles already listed left out, the sort by a column, and
// the title species looked up.
#include "finance/receivables/returns/screens/U_Instrucao_Titulo.h"
#include "finance/receivables/returns/screens/U_Instrucao_Titulo_Detalhe.h"
#include "finance/receivables/TituloReceberRegistro.h"
#include "finance/receivables/ListaTitulosReceber.h"

#include "ui_U_Instrucao_Titulo.h"

#include "core/U_TORKA.h"
#include "core/forms/C_PesquisaGlobal.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <QHeaderView>
#include <QShortcut>
#include <QTableWidget>
#include <algorithm>

namespace torka::receivables::returns {

namespace {

// The open titles of closed folders: titles of orders on a load list already closed
// (DATA_BAIXA), of a title species sent to the bank, of a collection species of type "CO",
// of the chosen company and company local (0: any), and without an instruction that goes to
// the bank yet.
const QString kPastasFechadas = QStringLiteral(
    "SELECT DISTINCT T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\", T.CODIGO_EMPRESA \"Codigo Empresa\", "
    "E.CODIGO_ESPECIE \"Especie\", SUBSTR(TORKA_FIN.DESCRICAO_TITULO_RECEBER(T.SEQUENCIAL_TITULO_RECEBER), 1, 40) \"Favorecido\", "
    "T.DATA_VENCIMENTO \"Vencimento\", T.VALOR \"Valor\", T.CODIGO_CLIENTE \"Codigo Cliente\", "
    "T.DATA_EMISSAO \"Data Emissão\", T.ORIGEM \"Origem\", T.CODIGO_BANCO \"Codigo Banco\", "
    "NVL(T.ABATIMENTO, 0) ABATIMENTO, T.NUMERO_TITULO_BANCO, T.SEQUENCIAL_BORDERO \"Borderô\", "
    "TORKA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO "
    "FROM TORKA_FIN.TITULO_RECEBER T "
    "JOIN TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
    "JOIN TORKA_VEN.ITEM_ROMANEIO IR ON IR.SEQUENCIAL_PEDIDO = RT.SEQUENCIAL_PEDIDO "
    "JOIN TORKA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = IR.SEQUENCIAL_ROMANEIO "
    "JOIN TORKA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO "
    "JOIN TORKA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA "
    "WHERE T.DATA_BAIXA IS NULL AND R.DATA_BAIXA IS NOT NULL AND E.REMESSA_BANCARIA = 1 AND EC.TIPO = 'CO' "
    "AND (:EMPRESA = 0 OR T.CODIGO_EMPRESA = :EMPRESA) "
    "AND (:CODIGO_EMPRESA_LOCAL = 0 OR T.CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA_LOCAL) "
    "AND NOT EXISTS (SELECT 1 FROM TORKA_FIN.INSTRUCAO_TITULO IT JOIN TORKA_FIN.INSTRUCAO_COBRANCA IC "
    "ON IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA "
    "WHERE IT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND IC.GERA_REMESSA = 1)");

} // namespace

QString TF_Instrucao_Titulo::textoBase() const
{
    if (!CheckBox1->isChecked()) {
        if (!CheckBox2->isChecked())
            return sql_anterior_titulo;
        return kPastasFechadas + (cbEspecie->isChecked() ? QStringLiteral(" AND E.CODIGO_ESPECIE = :CODIGO_ESPECIE") : QString());
    }
    return sql_anterior_titulo + (rbVencimento->isChecked()
                                      ? QStringLiteral(" AND T.DATA_VENCIMENTO BETWEEN :DATA_INICIAL AND :DATA_FINAL")
                                      : QStringLiteral(" AND T.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL"));
}

QString TF_Instrucao_Titulo::condicaoFiltro()
{
    palavra_.clear();
    // The column is one of the list's own names; the typed value is always bound.
    const QString coluna = ComboBox1->currentText();
    bool conhecida = false;
    for (int i = 0; i < Q_Titulo.FieldCount() && !conhecida; ++i)
        conhecida = Q_Titulo.Fields(i).FieldName() == coluna;
    if (!conhecida || Word_Search->text().trimmed().isEmpty())
        return QString();
    QString texto = Word_Search->text();
    if (rbMaiusculas->isChecked())
        texto = texto.toUpper();
    else if (rbMinusculas->isChecked())
        texto = texto.toLower();
    QString ident = coluna;
    ident.replace(QLatin1Char('"'), QString());
    return QStringLiteral("WHERE \"") + ident + QStringLiteral("\"") + Predicado(ComboBox2->currentText(), texto, palavra_) +
           QStringLiteral("\n");
}

void TF_Instrucao_Titulo::B_PesquisaClick()
{
    if (devolucao())
        return;
    QString sql = QStringLiteral("SELECT * FROM (\n") + textoBase() + QStringLiteral(")\n/* Clausula WHERE */\n");
    sql += condicaoFiltro();
    sql += QStringLiteral("/* Clausula ORDER BY */");
    sql_apos_pesquisa = sql;
    ordem_.clear();
    Montar_SQL_Titulo();
}

void TF_Instrucao_Titulo::SpeedButton2Click()
{
    LimpaClausulaIn(6);
    if (devolucao())
        return;
    const QString base = textoBase();
    db::Query auxiliar(QStringLiteral("Data_Base"));
    auxiliar.Name = QStringLiteral("Q_Auxiliar");
    abreFiltrada(auxiliar, QStringLiteral("SELECT * FROM (\n") + base + QStringLiteral(")\n/* Clausula WHERE */\n") + condicaoFiltro());
    LimpaClausulaIn(0);
    const int chave = auxiliar.FieldByName(QStringLiteral("Chave")).Index();
    int achados = 0;
    for (int i = 0; i < auxiliar.RecordCount(); ++i, ++achados)
        InsereClausulaIn(0, auxiliar.RowValue(i, chave));
    // The list holds what was found, the typed value no longer needed.
    palavra_.clear();
    sql_apos_pesquisa = QStringLiteral("SELECT * FROM (\n") + base +
                        QStringLiteral(")\nWHERE \"Chave\" IN (SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 0)");
    ordem_.clear();
    Montar_SQL_Titulo();
    if (achados > 0)
        b_adicionaClick();
}

void TF_Instrucao_Titulo::Montar_SQL_Titulo()
{
    if (devolucao())
        return;
    abreFiltrada(Q_Titulo, sql_apos_pesquisa);
    b_adiciona->setEnabled(!Q_Titulo.IsEmpty());
}

void TF_Instrucao_Titulo::abreFiltrada(db::Query& q, const QString& texto)
{
    // The titles already listed are left out (CLAUSULA_IN key 6).
    LimpaClausulaIn(6);
    QString sql = QStringLiteral("SELECT * FROM ( ") + texto + QStringLiteral(" ) X ");
    for (const LinhaInstrucao& l : Lista.Linhas())
        InsereClausulaIn(6, Variant(l.titulo));
    if (!Lista.Linhas().empty())
        sql += QStringLiteral("WHERE \"Chave\" NOT IN (SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 6) ");
    if (&q == &Q_Titulo && !ordem_.isEmpty())
        sql += QStringLiteral("/* Clausula ORDER BY T */ ORDER BY \"") + ordem_ + QStringLiteral("\"");
    q.Close();
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("EMPRESA")).SetValue(DBLookupComboBox1->currentData().toInt());
    const bool local = pnlContaCorrente->isVisible() && !EdtEmpresaLocal->text().trimmed().isEmpty();
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).SetValue(local ? EdtEmpresaLocal->text().trimmed().toDouble() : 0.0);
    if (q.Params().FindParam(QStringLiteral("DATA_INICIAL"))) {
        q.ParamByName(QStringLiteral("DATA_INICIAL")).SetValue(Data_Inicial->Date());
        q.ParamByName(QStringLiteral("DATA_FINAL")).SetValue(Data_Final->Date());
    }
    if (q.Params().FindParam(QStringLiteral("CODIGO_ESPECIE")))
        q.ParamByName(QStringLiteral("CODIGO_ESPECIE")).SetValue(edEspecie->text().trimmed());
    if (q.Params().FindParam(QStringLiteral("WORD_SEARCH")))
        q.ParamByName(QStringLiteral("WORD_SEARCH")).SetValue(palavra_);
    q.Open();
}

void TF_Instrucao_Titulo::OrdenaTitulos(const QString& campo)
{
    if (devolucao())
        return;
    // Only a column of the list; the last sort replaces the one before.
    if (!Q_Titulo.FindField(campo))
        return;
    ui::WaitCursor ampulheta(ui::Cursor::HourGlass);
    ordem_ = campo;
    ordem_.replace(QLatin1Char('"'), QString());
    Montar_SQL_Titulo();
}

void TF_Instrucao_Titulo::SpeedButton1Click()
{
    const Variant escolhida = forms::TF_PesquisaGlobal::Pesquisa(this, QStringLiteral(
        "SELECT E.CODIGO_ESPECIE \"Código\", E.DESCRICAO_ESPECIE_TITULO \"Descrição\" FROM TORKA_FIN.ESPECIE_TITULO E "
        "WHERE UPPER(E.DESCRICAO_ESPECIE_TITULO) LIKE :WORDSEARCH ORDER BY 2"));
    if (escolhida.isNull())
        return;
    edEspecie->setText(escolhida.AsString().trimmed());
    edEspecieExit();
}

void TF_Instrucao_Titulo::edEspecieExit()
{
    const QString codigo = edEspecie->text().trimmed();
    lbEspecie->setText(codigo.isEmpty() ? QString()
                                        : RetornaCampo(QStringLiteral("TORKA_FIN.ESPECIE_TITULO"), QStringLiteral("DESCRICAO_ESPECIE_TITULO"),
                                                       QStringLiteral("CODIGO_ESPECIE"), QString(), Variant(codigo))
                                              .AsString());
}

} // namespace torka::receivables::returns
