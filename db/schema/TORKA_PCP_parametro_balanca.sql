-- TORKA_PCP: the peripherals of a workstation of a company; the modality screen
-- reads the bar-code reader's serial settings here.
CREATE TABLE torka_pcp.parametro_balanca (
  codigo_empresa         NUMBER(5) NOT NULL,
  estacao                VARCHAR2(60) NOT NULL,
  porta_leitor           VARCHAR2(60),
  bits_segundos_leitor   NUMBER(6),
  bits_dados_leitor      NUMBER(1),
  bits_parada_leitor     NUMBER(2,1),
  paridade_leitor        VARCHAR2(10),
  controle_fluxo_leitor  VARCHAR2(10),
  -- The station's cheque reader: 'S' on the serial port above, 'L' one that types the
  -- CMC-7 line into the code field, anything else none.
  tipo_leitor            VARCHAR2(1),
  PRIMARY KEY (codigo_empresa, estacao)
);
