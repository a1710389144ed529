#pragma once

// The add-in's entry interface and the C functions that libZorSparvo.so exports.
//
// The host loads the library with dlopen, finds it through its registration (below), creates a
// reporter with ZorSparvo_CreateReporter and calls the reporter's operations on its own
// user-interface thread. A host call that fails inside an operation propagates as HostError; the
// host sees its call fail.
//
// Registration: the machine hive of the host's registry (util/Registry.h), key
// kRegistrationKey, string value kRegistrationValue = the library's absolute path.
// ZorSparvo_RegisterServer writes it, ZorSparvo_UnregisterServer removes the key.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "host/HostInterfaces.h"

namespace sparvo {

inline constexpr std::string_view kReporterProgId = "ZorSparvo.JqReportImpl";
inline constexpr std::string_view kRegistrationKey = "SOFTWARE\\Classes\\ZorSparvo.JqReportImpl";
inline constexpr std::string_view kRegistrationValue = "Library";

// The operations stand in the interface's slot order.
class SPARVO_HOST_API ZorJqReporter {
 public:
  virtual ~ZorJqReporter() = default;

  // Opens the report window on the tree; returns after the window closed and everything the
  // call acquired is released. iSparvoFile is not read.
  virtual void CreateReport(const std::shared_ptr<IZorTreeRoot>& iJqTreeRoot,
                            const std::string& iSparvoFile) = 0;
  // Opens the main window on the tree; returns when the window is closed or hidden.
  virtual void EditSparvo(const std::shared_ptr<IZorTreeRoot>& iJqTreeRoot,
                          const std::string& iSparvoFile) = 0;
  // Write the electrode or assembly drawing table of the marked locations into the host's data
  // folder; the path of the table written, "" when it cannot be written.
  virtual std::string GetElDrawingTable(const std::shared_ptr<IZorTreeRoot>& iJqTreeRoot,
                                        const std::string& iSparvoFile, double iDwgUnits,
                                        std::int32_t iNumDigits) = 0;
  virtual std::string GetAssyDrawingTable(const std::shared_ptr<IZorTreeRoot>& iJqTreeRoot,
                                          const std::string& iSparvoFile, double iDwgUnits,
                                          std::int32_t iNumDigits) = 0;
};

}  // namespace sparvo

#define ZORSPARVO_EXPORT extern "C" __attribute__((visibility("default")))

// A new reporter (a JqReportImpl), or nullptr when it cannot be made. iFactory is the host's
// class registry: the add-in creates every host object it needs through it (the application
// access object, the service objects, entity lists). The host keeps it alive until it unloads
// the library, because the add-in still uses it after an edit call returned with its window
// hidden; the factory of the last call is the one used.
ZORSPARVO_EXPORT sparvo::ZorJqReporter* ZorSparvo_CreateReporter(
    sparvo::IZorObjectFactory* iFactory);
// Deletes a reporter made by ZorSparvo_CreateReporter.
ZORSPARVO_EXPORT void ZorSparvo_DestroyReporter(sparvo::ZorJqReporter* iReporter);
// Registers the library under kReporterProgId with the given path made absolute; a null or empty
// path registers the library's own file. 0 on success, nonzero when the registry cannot be
// written.
ZORSPARVO_EXPORT int ZorSparvo_RegisterServer(const char* iLibraryPath);
// Removes the registration. 0 on success (also when there was none), nonzero on failure.
ZORSPARVO_EXPORT int ZorSparvo_UnregisterServer(void);

namespace sparvo {
using CreateReporterFn = ZorJqReporter* (*)(IZorObjectFactory*);
using DestroyReporterFn = void (*)(ZorJqReporter*);
using RegisterServerFn = int (*)(const char*);
using UnregisterServerFn = int (*)();

inline constexpr const char* kCreateReporterSymbol = "ZorSparvo_CreateReporter";
inline constexpr const char* kDestroyReporterSymbol = "ZorSparvo_DestroyReporter";
inline constexpr const char* kRegisterServerSymbol = "ZorSparvo_RegisterServer";
inline constexpr const char* kUnregisterServerSymbol = "ZorSparvo_UnregisterServer";
}  // namespace sparvo
