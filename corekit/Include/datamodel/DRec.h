// Records: a data manager holding one value object per symbol of its table, in position order, and a record
// id. A record serialises itself as its image: every field's binary encoding back to back, in position order,
// without header, count or tag (fields holding a nested data manager are left out), so an image is read with
// the table that wrote it.
#pragma once

#include <iosfwd>
#include <string>
#include <typeinfo>
#include <vector>

#include "DDataManager.h"

class PLN_EXPORT DRec : public DDataManager {
 public:
  // One value object per symbol of the table, made by the value factory.
  DRec(DSymTable* table, DDataManager* owner, long id);
  // Its own value objects holding the same values, and its own use of the table.
  DRec(const DRec& other);
  // The same fields as other (same symbols, default values), without its values or owner.
  struct ShapeOnly {};
  DRec(const DRec& other, ShapeOnly);
  ~DRec() override;

  using DDataManager::Poke;
  using DDataManager::Request;
  // The field at the symbol's position takes / hands over the value; false for a null symbol or a position
  // without field. The modified flag is left to the editing layers.
  bool Poke(DSym* sym, DDataObject& source) override;
  bool Request(DSym* sym, DDataObject& target) const override;
  // The field at the symbol's position, for a record whose class is PlainClass(); null for any other class
  // (one that overrides Poke or Request, unless it says it keeps them plain).
  DDataObject* PlainField(DSym* sym) const override;
  // The image: each field's PutInClipBuffer in position order; the first failure stops.
  bool PutInClipBuffer(DDataObject& buffer) override;
  // Each field's GetFromClipBuffer in position order; false at the first failed field (the fields before it
  // keep what they read) and for a record without fields.
  bool GetFromClipBuffer(DDataObject& buffer) override;

  // Numbers, codes and integers 0, texts empty, dates none; other fields keep their value. Clears the
  // modified flag.
  virtual bool Clear();
  // Null when the position is negative or not below the field count.
  virtual DDataObject* GetAt(int position) const;
  // Appends a value object for the symbol.
  virtual bool AddField(DSym* sym);
  // Adds a symbol to the record's table from the rest of a definition line (type word and descriptions) and
  // appends its field; false when the type word is not a basic type.
  virtual bool AddField(const char* name, int id, const char* definition);
  virtual bool SetId(long id);
  virtual bool AssignId(long id);
  // Copies the fields by value, position by position, through a binary image.
  virtual DRec& operator=(DRec& other);

  long GetId() const { return recordId; }
  int GetFieldCount() const { return static_cast<int>(fields.size()); }
  bool DirtyFlag() const { return (flags & 1u) != 0; }
  void SetDirtyFlag(bool dirty) { flags = static_cast<uint16_t>(dirty ? flags | 1u : flags & ~1u); }

  // The fields' stream forms (which are empty: a record writes and reads nothing).
  std::ostream& write(std::ostream& out);
  std::istream& read(std::istream& in);


 protected:
  // Reads an image into the fields and, when it does not read, puts the fields back as they were (false).
  // With endsEarly an image that ends between two fields reads the fields it holds (the rest keep their
  // values); with exact bytes after the last field make the image unreadable. A buffer that is not a byte
  // buffer is read as GetFromClipBuffer reads it.
  bool ReadImageOrKeep(DDataObject& buffer, bool endsEarly, bool exact);
  // The class whose records hand their fields to PlainField: a subclass that keeps DRec's Poke and Request
  // (and replaces no field object) returns its own typeid.
  virtual const std::type_info& PlainClass() const;

  uint16_t flags = 0;
  int32_t recordId;
  std::vector<DDataObject*> fields;  // owned

 private:
  void MakeFieldsLike(const DRec& other);
};

// A record kept in a .PS3 file holding exactly its image: read once when it is made, written back when it is
// destroyed. The file name is the table's name with the extension ".PS3", in the folder of the path given
// (else in the current folder).
class PLN_EXPORT DPersistantRec : public DRec {
 public:
  DPersistantRec(DSymTable* table, DDataManager* owner, long id);
  DPersistantRec(const char* path, DSymTable* table, DDataManager* owner, long id);
  ~DPersistantRec() override;

  // The file; empty when the table's name is not a plain file name (the record then has no file).
  const std::string& GetFileName() const { return fileName; }
  // Writes the image now: to a file beside the old one, renamed over it, so the file holds the old or the
  // new image whole. False, reported in the log, when that fails.
  bool Save();
  // True when the file existed but was not a whole image of this table (the record kept its defaults).
  bool WasRefused() const { return refused; }

 protected:
  // Its Poke and Request are the record's own.
  const std::type_info& PlainClass() const override { return typeid(DPersistantRec); }

 private:
  void Bind(const char* path);
  void Read();

  std::string fileName;
  bool refused = false;
};
