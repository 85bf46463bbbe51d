-- Commission species: OPERACAO D debit, C credit; GERAR_TITULO 1 gives a title.
CREATE TABLE torka_fin.especie_comissao (
  sequencial_especie_comissao  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao                    VARCHAR2(60),
  operacao                     VARCHAR2(1),
  gerar_titulo                 NUMBER(1)
);
