-- Collection parameters of an account per collection kind. TIPO_COBRANCA_CONTA 'P'
-- marks the kinds registered with the boleto-registration service, with the
-- certificate's expiry and the days before it that warn; the Daycoval columns are
-- the account's operation and assignor code for that kind.
CREATE TABLE torka_fin.parametros_cobranca (
  sequencial_conta_corrente      NUMBER(10) NOT NULL,
  id_especie_cobranca            NUMBER(10) NOT NULL,
  tipo_cobranca_conta            VARCHAR2(1),
  certificado_boleto_vencimento  DATE,
  certificado_boleto_dias_aviso  NUMBER(5),
  codigo_operacao                VARCHAR2(10),
  codigo_cedente                 VARCHAR2(20),
  digito_cedente                 VARCHAR2(2),
  PRIMARY KEY (sequencial_conta_corrente, id_especie_cobranca)
);
